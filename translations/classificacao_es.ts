<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ArchiveRecords</name>
    <message>
        <source>%1 bytes (at most %2)</source>
        <translation>%1 bytes (como máximo %2)</translation>
    </message>
    <message>
        <source>page %1 has an item with a coordinate or size beyond 100 m</source>
        <translation>la página %1 tiene un elemento con una coordenada o un tamaño de más de 100 m</translation>
    </message>
    <message>
        <source>page %1 names font %2 of %3</source>
        <translation>la página %1 nombra la fuente %2 de %3</translation>
    </message>
    <message>
        <source>page %1 has a bar code of narrow width %2 µm and ratio %3</source>
        <translation>la página %1 tiene un código de barras de barra estrecha de %2 µm y razón %3</translation>
    </message>
    <message>
        <source>page %1 has a bar code Code 39 cannot carry</source>
        <translation>la página %1 tiene un código de barras que Code 39 no admite</translation>
    </message>
    <message>
        <source>page %1 has a bar code wider than 100 m</source>
        <translation>la página %1 tiene un código de barras de más de 100 m de ancho</translation>
    </message>
    <message>
        <source>page %1 has %2 items (at most %3)</source>
        <translation>la página %1 tiene %2 elementos (como máximo %3)</translation>
    </message>
    <message>
        <source>page %1 has a text of %2</source>
        <translation>la página %1 tiene un texto de %2</translation>
    </message>
    <message>
        <source>a picture takes %1</source>
        <translation>una imagen ocupa %1</translation>
    </message>
    <message>
        <source>an outline entry is %1 levels deep (at most %2)</source>
        <translation>una entrada del índice tiene %1 niveles de profundidad (como máximo %2)</translation>
    </message>
    <message>
        <source>an outline entry goes to page %1 of %2</source>
        <translation>una entrada del índice lleva a la página %1 de %2</translation>
    </message>
    <message>
        <source>a text of %1</source>
        <translation>un texto de %1</translation>
    </message>
    <message>
        <source>a record runs past its end</source>
        <translation>un registro pasa de su final</translation>
    </message>
    <message>
        <source>the page size (%1 × %2 µm) is out of bounds</source>
        <translation>el tamaño de la página (%1 × %2 µm) está fuera de los límites</translation>
    </message>
    <message>
        <source>it is no font description</source>
        <translation>no es una descripción de fuente</translation>
    </message>
    <message>
        <source>its family is not a font&apos;s name</source>
        <translation>su familia no es el nombre de una fuente</translation>
    </message>
    <message>
        <source>its size is %1 points (%2 to %3)</source>
        <translation>su tamaño es de %1 puntos (de %2 a %3)</translation>
    </message>
    <message>
        <source>its spacing is out of bounds</source>
        <translation>su espaciado está fuera de los límites</translation>
    </message>
    <message>
        <source>page %1 names a picture it does not hold</source>
        <translation>la página %1 nombra una imagen que no contiene</translation>
    </message>
    <message>
        <source>page %1 takes %2</source>
        <translation>la página %1 ocupa %2</translation>
    </message>
    <message>
        <source>page %1 is numbered %2</source>
        <translation>la página %1 está numerada como %2</translation>
    </message>
    <message>
        <source>page %1 counts more items than it holds</source>
        <translation>la página %1 cuenta más elementos de los que contiene</translation>
    </message>
    <message>
        <source>page %1 has an item of unknown kind %2</source>
        <translation>la página %1 tiene un elemento de tipo desconocido %2</translation>
    </message>
    <message>
        <source>page %1 has an item flag of %2</source>
        <translation>la página %1 tiene un elemento con el indicador %2</translation>
    </message>
    <message>
        <source>page %1 counts more images than it holds</source>
        <translation>la página %1 cuenta más imágenes de las que contiene</translation>
    </message>
    <message>
        <source>page %1 names image %2 of %3</source>
        <translation>la página %1 nombra la imagen %2 de %3</translation>
    </message>
    <message>
        <source>page %1 names image %2 twice</source>
        <translation>la página %1 nombra la imagen %2 dos veces</translation>
    </message>
    <message>
        <source>page %1 has bytes left over</source>
        <translation>la página %1 tiene bytes de sobra</translation>
    </message>
    <message>
        <source>an image record is not valid</source>
        <translation>un registro de imagen no es válido</translation>
    </message>
    <message>
        <source>an image has too many colours</source>
        <translation>una imagen tiene demasiados colores</translation>
    </message>
    <message>
        <source>an image&apos;s rows do not match its size</source>
        <translation>las filas de una imagen no corresponden a su tamaño</translation>
    </message>
    <message>
        <source>an image record has bytes left over</source>
        <translation>un registro de imagen tiene bytes de sobra</translation>
    </message>
    <message>
        <source>an image could not be made</source>
        <translation>no se pudo crear una imagen</translation>
    </message>
    <message>
        <source>the outline counts more entries than it holds</source>
        <translation>el índice cuenta más entradas de las que contiene</translation>
    </message>
    <message>
        <source>a block does not decompress</source>
        <translation>un bloque no se descomprime</translation>
    </message>
    <message>
        <source>a block would decompress to %1</source>
        <translation>un bloque se descomprimiría en %1</translation>
    </message>
    <message>
        <source>a block does not decompress to the %1 bytes it states</source>
        <translation>un bloque no se descomprime en los %1 bytes que declara</translation>
    </message>
</context>
<context>
    <name>CairoTextFonts</name>
    <message>
        <source>FreeType could not start</source>
        <translation>No se pudo iniciar FreeType</translation>
    </message>
    <message>
        <source>The PDF cannot use the font %1 at %2 pt: no font can be loaded for it</source>
        <translation>El PDF no puede usar la fuente %1 en %2 pt: no se puede cargar ninguna fuente para ella</translation>
    </message>
    <message>
        <source>No font file for %1</source>
        <translation>No hay archivo de fuente para %1</translation>
    </message>
</context>
<context>
    <name>Code39</name>
    <message>
        <source>Code 39 cannot encode the character &apos;%1&apos; of the text &quot;%2&quot;</source>
        <translation>Code 39 no codifica el carácter &apos;%1&apos; del texto &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The bar code &quot;%1&quot; cannot print with bars %2 µm wide and a ratio of %3</source>
        <translation>El código de barras &quot;%1&quot; no se puede imprimir con barras de %2 µm de ancho y una razón de %3</translation>
    </message>
</context>
<context>
    <name>CupsJob</name>
    <message>
        <source>The print server %1 could not be reached: %2</source>
        <translation>No se pudo contactar con el servidor de impresión %1: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; was not found on the print server: %2</source>
        <translation>La impresora &quot;%1&quot; no se encontró en el servidor de impresión: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped: %2</source>
        <translation>La impresora &quot;%1&quot; está detenida: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be queried: %2</source>
        <translation>No se pudo consultar la impresora &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; refused the job: %2</source>
        <translation>La impresora &quot;%1&quot; rechazó el trabajo: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job &quot;%2&quot;: %3</source>
        <translation>La impresora &quot;%1&quot; no aceptó el trabajo &quot;%2&quot;: %3</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>binary data, not a text file</source>
        <translation>datos binarios, no un archivo de texto</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>no es texto UTF-8</translation>
    </message>
    <message>
        <source>not a section header [name]</source>
        <translation>no es un encabezado de sección [nombre]</translation>
    </message>
    <message>
        <source>not a line key=value</source>
        <translation>no es una línea clave=valor</translation>
    </message>
    <message>
        <source>&apos;%1&apos; right after the value starts a comment; write the value in double quotes if the &apos;%1&apos; belongs to it</source>
        <translation>&apos;%1&apos; justo después del valor inicia un comentario; escriba el valor entre comillas dobles si el &apos;%1&apos; forma parte de él</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>%1 is not a regular file; it is left as it is</source>
        <translation>%1 no es un archivo regular; se deja como está</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>PageFileSet</name>
    <message>
        <source>Cannot write into %1: %2</source>
        <translation>No se pudo escribir en %1: %2</translation>
    </message>
    <message>
        <source>Cannot put %1 in place</source>
        <translation>No se pudo poner %1 en su lugar</translation>
    </message>
</context>
<context>
    <name>PageGenerator</name>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>The report has no page %1</source>
        <translation>El informe no tiene la página %1</translation>
    </message>
</context>
<context>
    <name>PdfDevice</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>The PDF could not be written: %1</source>
        <translation>No se pudo escribir el PDF: %1</translation>
    </message>
    <message>
        <source>The PDF could not be drawn: %1</source>
        <translation>No se pudo dibujar el PDF: %1</translation>
    </message>
</context>
<context>
    <name>PreviewFindBar</name>
    <message>
        <source>Localizar:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Coincidencia anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Coincidencia siguiente (F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas e acentos</source>
        <translation>Distinguir mayúsculas y acentos</translation>
    </message>
    <message>
        <source>Fechar (Esc)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>Ninguna coincidencia</translation>
    </message>
    <message>
        <source>Localizando...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 de %2 (localizando...)</source>
        <translation>%1 de %2 (buscando...)</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Imprimir em arquivo de relatório</source>
        <translation>Imprimir en archivo de informe</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>Archivo:</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Writes the final classification template to a PDF file or to PNG pages (300 dpi).</source>
        <translation>Graba la plantilla de clasificación final en un archivo PDF o en páginas PNG (300 dpi).</translation>
    </message>
    <message>
        <source>Write the sheet to this PDF file (- for standard output).</source>
        <translation>Graba la plantilla en este archivo PDF (- para la salida estándar).</translation>
    </message>
    <message>
        <source>Write one PNG a page (300 dpi) into this folder, replacing the pages of an earlier run.</source>
        <translation>Graba un PNG por página (300 dpi) en esta carpeta, sustituyendo las páginas de una ejecución anterior.</translation>
    </message>
    <message>
        <source>Write the sheet to this report archive.</source>
        <translation>Graba la plantilla en este archivo de informe.</translation>
    </message>
    <message>
        <source>Print this report archive to --pdf, without the database.</source>
        <translation>Imprime este archivo de informe en --pdf, sin la base de datos.</translation>
    </message>
    <message>
        <source>give one of --archive FILE, --pdf FILE or --png DIR (with --from-archive: --pdf FILE)</source>
        <translation>indique una de --archive ARCHIVO, --pdf ARCHIVO o --png CARPETA (con --from-archive: --pdf ARCHIVO)</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>No se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file; give a file name, or - for standard output</source>
        <translation>%1 no es un archivo regular; indique un nombre de archivo, o - para la salida estándar</translation>
    </message>
    <message>
        <source>%1 is not a regular file; give a file name</source>
        <translation>%1 no es un archivo regular; indique un nombre de archivo</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the PDF to standard output: %1</source>
        <translation>No se pudo escribir el PDF en la salida estándar: %1</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder: %1</source>
        <translation>No se pudo crear una carpeta temporal: %1</translation>
    </message>
    <message>
        <source>Host of the classification plug-in</source>
        <translation>Anfitrión del plug-in de clasificación</translation>
    </message>
    <message>
        <source>Create a fresh demo database folder and exit.</source>
        <translation>Crea una carpeta nueva de base de datos de demostración y termina.</translation>
    </message>
    <message>
        <source>Path of the plug-in library.</source>
        <translation>Ruta de la biblioteca del plug-in.</translation>
    </message>
    <message>
        <source>SERVER NAME handed over.</source>
        <translation>SERVER NAME entregado al plug-in.</translation>
    </message>
    <message>
        <source>USER NAME handed over.</source>
        <translation>USER NAME entregado al plug-in.</translation>
    </message>
    <message>
        <source>Open the template modelessly and run the host&apos;s loop.</source>
        <translation>Abre la plantilla sin modo y ejecuta el bucle del anfitrión.</translation>
    </message>
    <message>
        <source>Bind and release without opening the template.</source>
        <translation>Vincula y libera sin abrir la plantilla.</translation>
    </message>
    <message>
        <source>Repeat load, DBSync, LibExit, unload N times and print timings.</source>
        <translation>Repite carga, DBSync, LibExit y descarga N veces y muestra los tiempos.</translation>
    </message>
    <message>
        <source>--cycles must be a whole number from 1, not &quot;%1&quot;</source>
        <translation>--cycles debe ser un número entero desde 1, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the template cannot be shown. Run gabarito to write it to a PDF file or PNG pages, or set QT_QPA_PLATFORM to run anyway.</source>
        <translation>sin pantalla (ni DISPLAY ni WAYLAND_DISPLAY definidos): la plantilla no se puede mostrar. Use gabarito para grabarla en PDF o en páginas PNG, o defina QT_QPA_PLATFORM para ejecutarla igualmente.</translation>
    </message>
    <message>
        <source>Demo database created in %1</source>
        <translation>Base de datos de demostración creada en %1</translation>
    </message>
    <message>
        <source>Cannot load the plug-in %1: %2</source>
        <translation>No se pudo cargar el plug-in %1: %2</translation>
    </message>
    <message>
        <source>The plug-in %1 lacks DBSync or LibExit</source>
        <translation>El plug-in %1 no tiene DBSync o LibExit</translation>
    </message>
    <message>
        <source>The plug-in has no template export</source>
        <translation>El plug-in no tiene la exportación de la plantilla</translation>
    </message>
    <message>
        <source>talma-host: close this window to end.</source>
        <translation>talma-host: cierre esta ventana para terminar.</translation>
    </message>
    <message>
        <source>load+DBSync+LibExit+unload: %1 ms per cycle over %2 cycles; peak memory %3 MB</source>
        <translation>carga+DBSync+LibExit+descarga: %1 ms por ciclo en %2 ciclos; pico de memoria %3 MB</translation>
    </message>
    <message>
        <source>Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the build/demo-db that ./do run creates).</source>
        <translation>Carpeta de la base de datos embebida (por defecto: $TALMA_DEMO_DIR, si no ./demo-db, si no el build/demo-db que crea ./do run).</translation>
    </message>
    <message>
        <source>ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or database/password in the settings file).</source>
        <translation>Origen de datos ODBC de un servidor Oracle (contraseña: TALMA_DATABASE_PASSWORD o database/password en el archivo de configuración).</translation>
    </message>
    <message>
        <source>Account for --odbc.</source>
        <translation>Cuenta para --odbc.</translation>
    </message>
    <message>
        <source>Company of the session.</source>
        <translation>Empresa de la sesión.</translation>
    </message>
    <message>
        <source>Language: 1 Portuguese, 2 Spanish, 3 English.</source>
        <translation>Idioma: 1 portugués, 2 español, 3 inglés.</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>argumento inesperado: %1</translation>
    </message>
    <message>
        <source>give --db DIR or --odbc DSN, not both</source>
        <translation>indique --db CARPETA o --odbc DSN, no ambos</translation>
    </message>
    <message>
        <source>--company must be a company code (a whole number from 1), not &quot;%1&quot;</source>
        <translation>--company debe ser un código de empresa (un número entero desde 1), no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not &quot;%1&quot;</source>
        <translation>--lang debe ser 1 (portugués), 2 (español) o 3 (inglés), no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 necesita un valor</translation>
    </message>
    <message>
        <source>--%1 %2 lies inside the database folder %3: choose a file outside it</source>
        <translation>--%1 %2 está dentro de la carpeta de la base de datos %3: elija un archivo fuera de ella</translation>
    </message>
    <message>
        <source>there is no company %1; the database holds: %2</source>
        <translation>no existe la empresa %1; la base de datos tiene: %2</translation>
    </message>
    <message>
        <source>the ODBC connection needs the password of the role TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD or database/role_password in the settings file)</source>
        <translation>la conexión ODBC necesita la contraseña del rol TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD o database/role_password en el archivo de configuración)</translation>
    </message>
    <message>
        <source>Qt&apos;s texts stay in English: the file %1 is missing (package qt6-translations-l10n)</source>
        <translation>los textos de Qt quedan en inglés: falta el archivo %1 (paquete qt6-translations-l10n)</translation>
    </message>
    <message>
        <source>Opens each form of the library over the demo database.</source>
        <translation>Abre cada formulario de la biblioteca sobre la base de datos de demostración.</translation>
    </message>
    <message>
        <source>Opens only this form (a name from --list) and ends when it closes.</source>
        <translation>Abre solo este formulario (un nombre de --list) y termina cuando se cierra.</translation>
    </message>
    <message>
        <source>Lists the gallery&apos;s forms and ends.</source>
        <translation>Lista los formularios de la galería y termina.</translation>
    </message>
    <message>
        <source>there is no form &quot;%1&quot; in the gallery; it holds: %2</source>
        <translation>no hay formulario &quot;%1&quot; en la galería; hay: %2</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the gallery cannot be shown. Set QT_QPA_PLATFORM to run anyway, or run gabarito to write the template to a PDF file.</source>
        <translation>sin pantalla (ni DISPLAY ni WAYLAND_DISPLAY definidos): la galería no se puede mostrar. Defina QT_QPA_PLATFORM para ejecutarla igualmente, o use gabarito para grabar la plantilla en PDF.</translation>
    </message>
    <message>
        <source>Gallery of the library&apos;s forms</source>
        <translation>Galería de los formularios de la biblioteca</translation>
    </message>
    <message>
        <source>&amp;Forms</source>
        <translation>&amp;Formularios</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Session: company %1, language %2, database %3</source>
        <translation>Sesión: empresa %1, idioma %2, base de datos %3</translation>
    </message>
    <message>
        <source>Opening %1 (%2)</source>
        <translation>Abriendo %1 (%2)</translation>
    </message>
    <message>
        <source>  the caller&apos;s parameters:</source>
        <translation>  parámetros del llamador:</translation>
    </message>
    <message>
        <source>  returned: %1</source>
        <translation>  retorno: %1</translation>
    </message>
    <message>
        <source>  returned: nothing (cancelled)</source>
        <translation>  retorno: ninguno (cancelado)</translation>
    </message>
    <message>
        <source>  column %1 of the accepted row: %2</source>
        <translation>  columna %1 de la fila aceptada: %2</translation>
    </message>
    <message>
        <source>  server call: %1</source>
        <translation>  llamada al servidor: %1</translation>
    </message>
    <message>
        <source>  the server&apos;s error: %1</source>
        <translation>  error del servidor: %1</translation>
    </message>
    <message>
        <source>  the exception form showed: %1</source>
        <translation>  el formulario de excepción mostró: %1</translation>
    </message>
    <message>
        <source>  postings the server could not book: %1</source>
        <translation>  asientos que el servidor no contabilizó: %1</translation>
    </message>
    <message>
        <source>  closed</source>
        <translation>  cerrado</translation>
    </message>
    <message>
        <source>Lookup (first generation)</source>
        <translation>Búsqueda (primera generación)</translation>
    </message>
    <message>
        <source>Lookup (second generation)</source>
        <translation>Búsqueda (segunda generación)</translation>
    </message>
    <message>
        <source>Lookup (fifth generation)</source>
        <translation>Búsqueda (quinta generación)</translation>
    </message>
    <message>
        <source>Report search with multiple selection</source>
        <translation>Búsqueda de informe con selección múltiple</translation>
    </message>
    <message>
        <source>Final classification template</source>
        <translation>Plantilla de clasificación final</translation>
    </message>
    <message>
        <source>A failing server call (the exception form)</source>
        <translation>Falla en una llamada al servidor (formulario de excepción)</translation>
    </message>
    <message>
        <source>An accounting failure (the inconsistency list)</source>
        <translation>Falla de la contabilización (lista de inconsistencias)</translation>
    </message>
    <message>
        <source>A report form and its exports</source>
        <translation>Formulario de informe y sus exportaciones</translation>
    </message>
</context>
<context>
    <name>ReportArchive</name>
    <message>
        <source>The report archive %1 cannot hold this report: %2</source>
        <translation>El archivo de informe %1 no admite este informe: %2</translation>
    </message>
    <message>
        <source>page %1 has pictures of %2 bytes together (at most %3)</source>
        <translation>la página %1 tiene imágenes que suman %2 bytes (como máximo %3)</translation>
    </message>
    <message>
        <source>No file name for the report archive</source>
        <translation>Falta el nombre del archivo de informe</translation>
    </message>
    <message>
        <source>it has %1 fonts (at most %2)</source>
        <translation>tiene %1 fuentes (como máximo %2)</translation>
    </message>
    <message>
        <source>font %1 is not valid: %2</source>
        <translation>la fuente %1 no es válida: %2</translation>
    </message>
    <message>
        <source>Cannot open the report archive %1: %2</source>
        <translation>No se pudo abrir el archivo de informe %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a report archive</source>
        <translation>%1 no es un archivo de informe</translation>
    </message>
    <message>
        <source>%1 was written in report archive format %2; this program reads format %3 and older</source>
        <translation>%1 se escribió en el formato de archivo de informe %2; este programa lee el formato %3 y anteriores</translation>
    </message>
    <message>
        <source>its format version is 0</source>
        <translation>la versión de su formato es 0</translation>
    </message>
    <message>
        <source>its flags are %1, and this program knows none</source>
        <translation>sus indicadores son %1, y este programa no conoce ninguno</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>está truncado</translation>
    </message>
    <message>
        <source>its checksum does not match its contents</source>
        <translation>su suma de comprobación no coincide con su contenido</translation>
    </message>
    <message>
        <source>the directory lies outside the file</source>
        <translation>el directorio queda fuera del archivo</translation>
    </message>
    <message>
        <source>its fonts are not distinct</source>
        <translation>sus fuentes no son distintas</translation>
    </message>
    <message>
        <source>a block count runs past the directory</source>
        <translation>un recuento de bloques pasa del final del directorio</translation>
    </message>
    <message>
        <source>a block lies outside the file</source>
        <translation>un bloque queda fuera del archivo</translation>
    </message>
    <message>
        <source>it holds no pages</source>
        <translation>no tiene páginas</translation>
    </message>
    <message>
        <source>the directory has bytes left over</source>
        <translation>el directorio tiene bytes de sobra</translation>
    </message>
    <message>
        <source>The report archive %1 is damaged: %2</source>
        <translation>El archivo de informe %1 está dañado: %2</translation>
    </message>
    <message>
        <source>The report archive %1 has no page %2</source>
        <translation>El archivo de informe %1 no tiene la página %2</translation>
    </message>
</context>
<context>
    <name>ReportDevices</name>
    <message>
        <source>The output device could not be opened</source>
        <translation>No se pudo abrir el dispositivo de salida</translation>
    </message>
    <message>
        <source>The output device refused a new page</source>
        <translation>El dispositivo de salida rechazó una página nueva</translation>
    </message>
    <message>
        <source>The output could not be completed</source>
        <translation>No se pudo completar la salida</translation>
    </message>
    <message>
        <source>No file name for the PDF output</source>
        <translation>Falta el nombre del archivo de la salida en PDF</translation>
    </message>
    <message>
        <source>No file name for the image output</source>
        <translation>Falta el nombre del archivo de la salida en imágenes</translation>
    </message>
    <message>
        <source>Could not encode page %1 as PNG</source>
        <translation>No se pudo codificar la página %1 como PNG</translation>
    </message>
</context>
<context>
    <name>SearchColumns</name>
    <message>
        <source>The grid has no column for the result column %1 (%2)</source>
        <translation>La cuadrícula no tiene columna para la columna de resultado %1 (%2)</translation>
    </message>
    <message>
        <source>With multiple selection the first result column must be SEL</source>
        <translation>Con selección múltiple la primera columna del resultado debe ser SEL</translation>
    </message>
    <message>
        <source>The result has no column %1</source>
        <translation>El resultado no tiene la columna %1</translation>
    </message>
</context>
<context>
    <name>SearchCondition</name>
    <message>
        <source>Informe um número para pesquisar a coluna %1 (por exemplo %2).</source>
        <translation>Indique un número para buscar en la columna %1 (por ejemplo %2).</translation>
    </message>
    <message>
        <source>Informe uma data (dd/mm/aaaa) para pesquisar a coluna %1.</source>
        <translation>Indique una fecha (dd/mm/aaaa) para buscar en la columna %1.</translation>
    </message>
</context>
<context>
    <name>SearchText</name>
    <message>
        <source>O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.</source>
        <translation>El texto de la búsqueda es demasiado largo: la base de datos acepta hasta %1 bytes.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the line is ignored</source>
        <translation>la línea se ignora</translation>
    </message>
    <message>
        <source>Settings file %1, line %2: %3; %4.</source>
        <translation>Archivo de configuración %1, línea %2: %3; %4.</translation>
    </message>
    <message>
        <source>the value ends before it</source>
        <translation>el valor termina antes de él</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>no es un archivo regular</translation>
    </message>
    <message>
        <source>is larger than %1 bytes, too large for a settings file</source>
        <translation>tiene más de %1 bytes, demasiado grande para un archivo de configuración</translation>
    </message>
    <message>
        <source>Settings file %1 %2; it is ignored.</source>
        <translation>El archivo de configuración %1 %2; se ignora.</translation>
    </message>
    <message>
        <source>Settings file %1 named by TALMA_CONFIG does not exist.</source>
        <translation>El archivo de configuración %1 indicado por TALMA_CONFIG no existe.</translation>
    </message>
    <message>
        <source>the file is ignored</source>
        <translation>el archivo se ignora</translation>
    </message>
</context>
<context>
    <name>SpreadsheetExport</name>
    <message>
        <source>%1 não é uma pasta.</source>
        <translation>%1 no es una carpeta.</translation>
    </message>
    <message>
        <source>A pasta %1 não existe.</source>
        <translation>La carpeta %1 no existe.</translation>
    </message>
    <message>
        <source>%1 é uma pasta.</source>
        <translation>%1 es una carpeta.</translation>
    </message>
    <message>
        <source>%1 não é um arquivo comum; ele fica como está.</source>
        <translation>%1 no es un archivo regular; se deja como está.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>No se pudo crear el archivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo escribir el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>StandinDemo</name>
    <message>
        <source>The demo&apos;s SQL scripts are missing from %1</source>
        <translation>Faltan los scripts SQL de la demostración en %1</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>No se pudo leer %1</translation>
    </message>
    <message>
        <source>Cannot move the demo database into %1</source>
        <translation>No se pudo mover la base de datos de demostración a %1</translation>
    </message>
    <message>
        <source>Folder %1 already holds a database</source>
        <translation>La carpeta %1 ya contiene una base de datos</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 es un archivo, no una carpeta</translation>
    </message>
    <message>
        <source>Cannot create folder %1</source>
        <translation>No se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>No se pudo crear la carpeta %1: %2</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>The role password setting holds a character a password cannot carry</source>
        <translation>La configuración de la contraseña del rol tiene un carácter que una contraseña no puede contener</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>GetResults: index %1 is out of range (1 to %2)</source>
        <translation>GetResults: el índice %1 está fuera del intervalo (1 a %2)</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source> e mais %1</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>O texto da célula %1 passava de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767.</source>
        <translation>El texto de la celda %1 pasaba de 32.767 caracteres, el máximo de una celda: se grabaron los primeros 32.767.</translation>
    </message>
    <message>
        <source>Os textos das células %1 passavam de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767 de cada um.</source>
        <translation>Los textos de las celdas %1 pasaban de 32.767 caracteres, el máximo de una celda: se grabaron los primeros 32.767 de cada uno.</translation>
    </message>
    <message>
        <source>%1 é uma pasta.</source>
        <translation>%1 es una carpeta.</translation>
    </message>
</context>
<context>
    <name>TcxLocalizer</name>
    <message>
        <source>Cannot read the translation file %1: %2</source>
        <translation>No se pudo leer el archivo de traducción %1: %2</translation>
    </message>
    <message>
        <source>Translation file %1, line %2: %3</source>
        <translation>Archivo de traducción %1, línea %2: %3</translation>
    </message>
    <message>
        <source>a text before the first [Language]</source>
        <translation>un texto antes del primer [Idioma]</translation>
    </message>
</context>
<context>
    <name>TppBDEPipeline</name>
    <message>
        <source>%1: no data set to read</source>
        <translation>%1: no hay conjunto de datos para leer</translation>
    </message>
</context>
<context>
    <name>TppComponents</name>
    <message>
        <source>The bar code &quot;%1&quot; is too wide for its column: with its quiet zone it ends %2 mm past the column&apos;s edge</source>
        <translation>El código de barras &quot;%1&quot; es demasiado ancho para su columna: con su zona de silencio termina %2 mm más allá del borde de la columna</translation>
    </message>
</context>
<context>
    <name>TppReport</name>
    <message>
        <source>Unknown report device: %1</source>
        <translation>Dispositivo de informe desconocido: %1</translation>
    </message>
</context>
<context>
    <name>TppViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Generando páginas...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>%1: no viewer to show the report on</source>
        <translation>%1: no hay visor para mostrar el informe</translation>
    </message>
</context>
<context>
    <name>XlsxWorkbook</name>
    <message>
        <source>A planilha tem só %1 folhas.</source>
        <translation>El libro solo tiene %1 hojas.</translation>
    </message>
    <message>
        <source>Uma planilha comporta até %1 linhas e %2 colunas: a célula %3 não cabe.</source>
        <translation>Una hoja admite hasta %1 filas y %2 columnas: la celda %3 no cabe.</translation>
    </message>
</context>
<context>
    <name>ZipWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No se pudo escribir el archivo %1: %2</translation>
    </message>
    <message>
        <source>O arquivo passaria de 4 GB, o maior que este formato grava.</source>
        <translation>El archivo pasaría de 4 GB, lo máximo que este formato graba.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a compressão do arquivo.</source>
        <translation>No se pudo iniciar la compresión del archivo.</translation>
    </message>
    <message>
        <source>falha na compressão</source>
        <translation>falla en la compresión</translation>
    </message>
</context>
</TS>
