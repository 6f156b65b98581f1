<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ArchiveRecords</name>
    <message>
        <source>%1 bytes (at most %2)</source>
        <translation>%1 bytes (at most %2)</translation>
    </message>
    <message>
        <source>page %1 has an item with a coordinate or size beyond 100 m</source>
        <translation>page %1 has an item with a coordinate or size beyond 100 m</translation>
    </message>
    <message>
        <source>page %1 names font %2 of %3</source>
        <translation>page %1 names font %2 of %3</translation>
    </message>
    <message>
        <source>page %1 has a bar code of narrow width %2 µm and ratio %3</source>
        <translation>page %1 has a bar code of narrow width %2 µm and ratio %3</translation>
    </message>
    <message>
        <source>page %1 has a bar code Code 39 cannot carry</source>
        <translation>page %1 has a bar code Code 39 cannot carry</translation>
    </message>
    <message>
        <source>page %1 has a bar code wider than 100 m</source>
        <translation>page %1 has a bar code wider than 100 m</translation>
    </message>
    <message>
        <source>page %1 has %2 items (at most %3)</source>
        <translation>page %1 has %2 items (at most %3)</translation>
    </message>
    <message>
        <source>page %1 has a text of %2</source>
        <translation>page %1 has a text of %2</translation>
    </message>
    <message>
        <source>a picture takes %1</source>
        <translation>a picture takes %1</translation>
    </message>
    <message>
        <source>an outline entry is %1 levels deep (at most %2)</source>
        <translation>an outline entry is %1 levels deep (at most %2)</translation>
    </message>
    <message>
        <source>an outline entry goes to page %1 of %2</source>
        <translation>an outline entry goes to page %1 of %2</translation>
    </message>
    <message>
        <source>a text of %1</source>
        <translation>a text of %1</translation>
    </message>
    <message>
        <source>a record runs past its end</source>
        <translation>a record runs past its end</translation>
    </message>
    <message>
        <source>the page size (%1 × %2 µm) is out of bounds</source>
        <translation>the page size (%1 × %2 µm) is out of bounds</translation>
    </message>
    <message>
        <source>it is no font description</source>
        <translation>it is no font description</translation>
    </message>
    <message>
        <source>its family is not a font&apos;s name</source>
        <translation>its family is not a font&apos;s name</translation>
    </message>
    <message>
        <source>its size is %1 points (%2 to %3)</source>
        <translation>its size is %1 points (%2 to %3)</translation>
    </message>
    <message>
        <source>its spacing is out of bounds</source>
        <translation>its spacing is out of bounds</translation>
    </message>
    <message>
        <source>page %1 names a picture it does not hold</source>
        <translation>page %1 names a picture it does not hold</translation>
    </message>
    <message>
        <source>page %1 takes %2</source>
        <translation>page %1 takes %2</translation>
    </message>
    <message>
        <source>page %1 is numbered %2</source>
        <translation>page %1 is numbered %2</translation>
    </message>
    <message>
        <source>page %1 counts more items than it holds</source>
        <translation>page %1 counts more items than it holds</translation>
    </message>
    <message>
        <source>page %1 has an item of unknown kind %2</source>
        <translation>page %1 has an item of unknown kind %2</translation>
    </message>
    <message>
        <source>page %1 has an item flag of %2</source>
        <translation>page %1 has an item flag of %2</translation>
    </message>
    <message>
        <source>page %1 counts more images than it holds</source>
        <translation>page %1 counts more images than it holds</translation>
    </message>
    <message>
        <source>page %1 names image %2 of %3</source>
        <translation>page %1 names image %2 of %3</translation>
    </message>
    <message>
        <source>page %1 names image %2 twice</source>
        <translation>page %1 names image %2 twice</translation>
    </message>
    <message>
        <source>page %1 has bytes left over</source>
        <translation>page %1 has bytes left over</translation>
    </message>
    <message>
        <source>an image record is not valid</source>
        <translation>an image record is not valid</translation>
    </message>
    <message>
        <source>an image has too many colours</source>
        <translation>an image has too many colours</translation>
    </message>
    <message>
        <source>an image&apos;s rows do not match its size</source>
        <translation>an image&apos;s rows do not match its size</translation>
    </message>
    <message>
        <source>an image record has bytes left over</source>
        <translation>an image record has bytes left over</translation>
    </message>
    <message>
        <source>an image could not be made</source>
        <translation>an image could not be made</translation>
    </message>
    <message>
        <source>the outline counts more entries than it holds</source>
        <translation>the outline counts more entries than it holds</translation>
    </message>
    <message>
        <source>a block does not decompress</source>
        <translation>a block does not decompress</translation>
    </message>
    <message>
        <source>a block would decompress to %1</source>
        <translation>a block would decompress to %1</translation>
    </message>
    <message>
        <source>a block does not decompress to the %1 bytes it states</source>
        <translation>a block does not decompress to the %1 bytes it states</translation>
    </message>
</context>
<context>
    <name>CairoTextFonts</name>
    <message>
        <source>FreeType could not start</source>
        <translation>FreeType could not start</translation>
    </message>
    <message>
        <source>The PDF cannot use the font %1 at %2 pt: no font can be loaded for it</source>
        <translation>The PDF cannot use the font %1 at %2 pt: no font can be loaded for it</translation>
    </message>
    <message>
        <source>No font file for %1</source>
        <translation>No font file for %1</translation>
    </message>
</context>
<context>
    <name>Code39</name>
    <message>
        <source>Code 39 cannot encode the character &apos;%1&apos; of the text &quot;%2&quot;</source>
        <translation>Code 39 cannot encode the character &apos;%1&apos; of the text &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The bar code &quot;%1&quot; cannot print with bars %2 µm wide and a ratio of %3</source>
        <translation>The bar code &quot;%1&quot; cannot print with bars %2 µm wide and a ratio of %3</translation>
    </message>
</context>
<context>
    <name>CupsJob</name>
    <message>
        <source>The print server %1 could not be reached: %2</source>
        <translation>The print server %1 could not be reached: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; was not found on the print server: %2</source>
        <translation>The printer &quot;%1&quot; was not found on the print server: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped: %2</source>
        <translation>The printer &quot;%1&quot; is stopped: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be queried: %2</source>
        <translation>The printer &quot;%1&quot; could not be queried: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; refused the job: %2</source>
        <translation>The printer &quot;%1&quot; refused the job: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job &quot;%2&quot;: %3</source>
        <translation>The printer &quot;%1&quot; did not accept the job &quot;%2&quot;: %3</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>binary data, not a text file</source>
        <translation>binary data, not a text file</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>not a section header [name]</source>
        <translation>not a section header [name]</translation>
    </message>
    <message>
        <source>not a line key=value</source>
        <translation>not a line key=value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; right after the value starts a comment; write the value in double quotes if the &apos;%1&apos; belongs to it</source>
        <translation>&apos;%1&apos; right after the value starts a comment; write the value in double quotes if the &apos;%1&apos; belongs to it</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>%1 is not a regular file; it is left as it is</source>
        <translation>%1 is not a regular file; it is left as it is</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>PageFileSet</name>
    <message>
        <source>Cannot write into %1: %2</source>
        <translation>Cannot write into %1: %2</translation>
    </message>
    <message>
        <source>Cannot put %1 in place</source>
        <translation>Cannot put %1 in place</translation>
    </message>
</context>
<context>
    <name>PageGenerator</name>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>The report has no page %1</source>
        <translation>The report has no page %1</translation>
    </message>
</context>
<context>
    <name>PdfDevice</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>The PDF could not be written: %1</source>
        <translation>The PDF could not be written: %1</translation>
    </message>
    <message>
        <source>The PDF could not be drawn: %1</source>
        <translation>The PDF could not be drawn: %1</translation>
    </message>
</context>
<context>
    <name>PreviewFindBar</name>
    <message>
        <source>Localizar:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas e acentos</source>
        <translation>Match case and accents</translation>
    </message>
    <message>
        <source>Fechar (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>No matches</translation>
    </message>
    <message>
        <source>Localizando...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 de %2 (localizando...)</source>
        <translation>%1 of %2 (searching...)</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Imprimir em arquivo de relatório</source>
        <translation>Print to a report archive</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>Archive:</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Writes the final classification template to a PDF file or to PNG pages (300 dpi).</source>
        <translation>Writes the final classification template to a PDF file or to PNG pages (300 dpi).</translation>
    </message>
    <message>
        <source>Write the sheet to this PDF file (- for standard output).</source>
        <translation>Write the sheet to this PDF file (- for standard output).</translation>
    </message>
    <message>
        <source>Write one PNG a page (300 dpi) into this folder, replacing the pages of an earlier run.</source>
        <translation>Write one PNG a page (300 dpi) into this folder, replacing the pages of an earlier run.</translation>
    </message>
    <message>
        <source>Write the sheet to this report archive.</source>
        <translation>Write the sheet to this report archive.</translation>
    </message>
    <message>
        <source>Print this report archive to --pdf, without the database.</source>
        <translation>Print this report archive to --pdf, without the database.</translation>
    </message>
    <message>
        <source>give one of --archive FILE, --pdf FILE or --png DIR (with --from-archive: --pdf FILE)</source>
        <translation>give one of --archive FILE, --pdf FILE or --png DIR (with --from-archive: --pdf FILE)</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file; give a file name, or - for standard output</source>
        <translation>%1 is not a regular file; give a file name, or - for standard output</translation>
    </message>
    <message>
        <source>%1 is not a regular file; give a file name</source>
        <translation>%1 is not a regular file; give a file name</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the PDF to standard output: %1</source>
        <translation>Cannot write the PDF to standard output: %1</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder: %1</source>
        <translation>Cannot make a temporary folder: %1</translation>
    </message>
    <message>
        <source>Host of the classification plug-in</source>
        <translation>Host of the classification plug-in</translation>
    </message>
    <message>
        <source>Create a fresh demo database folder and exit.</source>
        <translation>Create a fresh demo database folder and exit.</translation>
    </message>
    <message>
        <source>Path of the plug-in library.</source>
        <translation>Path of the plug-in library.</translation>
    </message>
    <message>
        <source>SERVER NAME handed over.</source>
        <translation>SERVER NAME handed over.</translation>
    </message>
    <message>
        <source>USER NAME handed over.</source>
        <translation>USER NAME handed over.</translation>
    </message>
    <message>
        <source>Open the template modelessly and run the host&apos;s loop.</source>
        <translation>Open the template modelessly and run the host&apos;s loop.</translation>
    </message>
    <message>
        <source>Bind and release without opening the template.</source>
        <translation>Bind and release without opening the template.</translation>
    </message>
    <message>
        <source>Repeat load, DBSync, LibExit, unload N times and print timings.</source>
        <translation>Repeat load, DBSync, LibExit, unload N times and print timings.</translation>
    </message>
    <message>
        <source>--cycles must be a whole number from 1, not &quot;%1&quot;</source>
        <translation>--cycles must be a whole number from 1, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the template cannot be shown. Run gabarito to write it to a PDF file or PNG pages, or set QT_QPA_PLATFORM to run anyway.</source>
        <translation>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the template cannot be shown. Run gabarito to write it to a PDF file or PNG pages, or set QT_QPA_PLATFORM to run anyway.</translation>
    </message>
    <message>
        <source>Demo database created in %1</source>
        <translation>Demo database created in %1</translation>
    </message>
    <message>
        <source>Cannot load the plug-in %1: %2</source>
        <translation>Cannot load the plug-in %1: %2</translation>
    </message>
    <message>
        <source>The plug-in %1 lacks DBSync or LibExit</source>
        <translation>The plug-in %1 lacks DBSync or LibExit</translation>
    </message>
    <message>
        <source>The plug-in has no template export</source>
        <translation>The plug-in has no template export</translation>
    </message>
    <message>
        <source>talma-host: close this window to end.</source>
        <translation>talma-host: close this window to end.</translation>
    </message>
    <message>
        <source>load+DBSync+LibExit+unload: %1 ms per cycle over %2 cycles; peak memory %3 MB</source>
        <translation>load+DBSync+LibExit+unload: %1 ms per cycle over %2 cycles; peak memory %3 MB</translation>
    </message>
    <message>
        <source>Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the build/demo-db that ./do run creates).</source>
        <translation>Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the build/demo-db that ./do run creates).</translation>
    </message>
    <message>
        <source>ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or database/password in the settings file).</source>
        <translation>ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or database/password in the settings file).</translation>
    </message>
    <message>
        <source>Account for --odbc.</source>
        <translation>Account for --odbc.</translation>
    </message>
    <message>
        <source>Company of the session.</source>
        <translation>Company of the session.</translation>
    </message>
    <message>
        <source>Language: 1 Portuguese, 2 Spanish, 3 English.</source>
        <translation>Language: 1 Portuguese, 2 Spanish, 3 English.</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>give --db DIR or --odbc DSN, not both</source>
        <translation>give --db DIR or --odbc DSN, not both</translation>
    </message>
    <message>
        <source>--company must be a company code (a whole number from 1), not &quot;%1&quot;</source>
        <translation>--company must be a company code (a whole number from 1), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not &quot;%1&quot;</source>
        <translation>--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 needs a value</translation>
    </message>
    <message>
        <source>--%1 %2 lies inside the database folder %3: choose a file outside it</source>
        <translation>--%1 %2 lies inside the database folder %3: choose a file outside it</translation>
    </message>
    <message>
        <source>there is no company %1; the database holds: %2</source>
        <translation>there is no company %1; the database holds: %2</translation>
    </message>
    <message>
        <source>the ODBC connection needs the password of the role TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD or database/role_password in the settings file)</source>
        <translation>the ODBC connection needs the password of the role TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD or database/role_password in the settings file)</translation>
    </message>
    <message>
        <source>Qt&apos;s texts stay in English: the file %1 is missing (package qt6-translations-l10n)</source>
        <translation>Qt&apos;s texts stay in English: the file %1 is missing (package qt6-translations-l10n)</translation>
    </message>
    <message>
        <source>Opens each form of the library over the demo database.</source>
        <translation>Opens each form of the library over the demo database.</translation>
    </message>
    <message>
        <source>Opens only this form (a name from --list) and ends when it closes.</source>
        <translation>Opens only this form (a name from --list) and ends when it closes.</translation>
    </message>
    <message>
        <source>Lists the gallery&apos;s forms and ends.</source>
        <translation>Lists the gallery&apos;s forms and ends.</translation>
    </message>
    <message>
        <source>there is no form &quot;%1&quot; in the gallery; it holds: %2</source>
        <translation>there is no form &quot;%1&quot; in the gallery; it holds: %2</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the gallery cannot be shown. Set QT_QPA_PLATFORM to run anyway, or run gabarito to write the template to a PDF file.</source>
        <translation>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the gallery cannot be shown. Set QT_QPA_PLATFORM to run anyway, or run gabarito to write the template to a PDF file.</translation>
    </message>
    <message>
        <source>Gallery of the library&apos;s forms</source>
        <translation>Gallery of the library&apos;s forms</translation>
    </message>
    <message>
        <source>&amp;Forms</source>
        <translation>&amp;Forms</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Session: company %1, language %2, database %3</source>
        <translation>Session: company %1, language %2, database %3</translation>
    </message>
    <message>
        <source>Opening %1 (%2)</source>
        <translation>Opening %1 (%2)</translation>
    </message>
    <message>
        <source>  the caller&apos;s parameters:</source>
        <translation>  the caller&apos;s parameters:</translation>
    </message>
    <message>
        <source>  returned: %1</source>
        <translation>  returned: %1</translation>
    </message>
    <message>
        <source>  returned: nothing (cancelled)</source>
        <translation>  returned: nothing (cancelled)</translation>
    </message>
    <message>
        <source>  column %1 of the accepted row: %2</source>
        <translation>  column %1 of the accepted row: %2</translation>
    </message>
    <message>
        <source>  server call: %1</source>
        <translation>  server call: %1</translation>
    </message>
    <message>
        <source>  the server&apos;s error: %1</source>
        <translation>  the server&apos;s error: %1</translation>
    </message>
    <message>
        <source>  the exception form showed: %1</source>
        <translation>  the exception form showed: %1</translation>
    </message>
    <message>
        <source>  postings the server could not book: %1</source>
        <translation>  postings the server could not book: %1</translation>
    </message>
    <message>
        <source>  closed</source>
        <translation>  closed</translation>
    </message>
    <message>
        <source>Lookup (first generation)</source>
        <translation>Lookup (first generation)</translation>
    </message>
    <message>
        <source>Lookup (second generation)</source>
        <translation>Lookup (second generation)</translation>
    </message>
    <message>
        <source>Lookup (fifth generation)</source>
        <translation>Lookup (fifth generation)</translation>
    </message>
    <message>
        <source>Report search with multiple selection</source>
        <translation>Report search with multiple selection</translation>
    </message>
    <message>
        <source>Final classification template</source>
        <translation>Final classification template</translation>
    </message>
    <message>
        <source>A failing server call (the exception form)</source>
        <translation>A failing server call (the exception form)</translation>
    </message>
    <message>
        <source>An accounting failure (the inconsistency list)</source>
        <translation>An accounting failure (the inconsistency list)</translation>
    </message>
    <message>
        <source>A report form and its exports</source>
        <translation>A report form and its exports</translation>
    </message>
</context>
<context>
    <name>ReportArchive</name>
    <message>
        <source>The report archive %1 cannot hold this report: %2</source>
        <translation>The report archive %1 cannot hold this report: %2</translation>
    </message>
    <message>
        <source>page %1 has pictures of %2 bytes together (at most %3)</source>
        <translation>page %1 has pictures of %2 bytes together (at most %3)</translation>
    </message>
    <message>
        <source>No file name for the report archive</source>
        <translation>No file name for the report archive</translation>
    </message>
    <message>
        <source>it has %1 fonts (at most %2)</source>
        <translation>it has %1 fonts (at most %2)</translation>
    </message>
    <message>
        <source>font %1 is not valid: %2</source>
        <translation>font %1 is not valid: %2</translation>
    </message>
    <message>
        <source>Cannot open the report archive %1: %2</source>
        <translation>Cannot open the report archive %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a report archive</source>
        <translation>%1 is not a report archive</translation>
    </message>
    <message>
        <source>%1 was written in report archive format %2; this program reads format %3 and older</source>
        <translation>%1 was written in report archive format %2; this program reads format %3 and older</translation>
    </message>
    <message>
        <source>its format version is 0</source>
        <translation>its format version is 0</translation>
    </message>
    <message>
        <source>its flags are %1, and this program knows none</source>
        <translation>its flags are %1, and this program knows none</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>it is cut short</translation>
    </message>
    <message>
        <source>its checksum does not match its contents</source>
        <translation>its checksum does not match its contents</translation>
    </message>
    <message>
        <source>the directory lies outside the file</source>
        <translation>the directory lies outside the file</translation>
    </message>
    <message>
        <source>its fonts are not distinct</source>
        <translation>its fonts are not distinct</translation>
    </message>
    <message>
        <source>a block count runs past the directory</source>
        <translation>a block count runs past the directory</translation>
    </message>
    <message>
        <source>a block lies outside the file</source>
        <translation>a block lies outside the file</translation>
    </message>
    <message>
        <source>it holds no pages</source>
        <translation>it holds no pages</translation>
    </message>
    <message>
        <source>the directory has bytes left over</source>
        <translation>the directory has bytes left over</translation>
    </message>
    <message>
        <source>The report archive %1 is damaged: %2</source>
        <translation>The report archive %1 is damaged: %2</translation>
    </message>
    <message>
        <source>The report archive %1 has no page %2</source>
        <translation>The report archive %1 has no page %2</translation>
    </message>
</context>
<context>
    <name>ReportDevices</name>
    <message>
        <source>The output device could not be opened</source>
        <translation>The output device could not be opened</translation>
    </message>
    <message>
        <source>The output device refused a new page</source>
        <translation>The output device refused a new page</translation>
    </message>
    <message>
        <source>The output could not be completed</source>
        <translation>The output could not be completed</translation>
    </message>
    <message>
        <source>No file name for the PDF output</source>
        <translation>No file name for the PDF output</translation>
    </message>
    <message>
        <source>No file name for the image output</source>
        <translation>No file name for the image output</translation>
    </message>
    <message>
        <source>Could not encode page %1 as PNG</source>
        <translation>Could not encode page %1 as PNG</translation>
    </message>
</context>
<context>
    <name>SearchColumns</name>
    <message>
        <source>The grid has no column for the result column %1 (%2)</source>
        <translation>The grid has no column for the result column %1 (%2)</translation>
    </message>
    <message>
        <source>With multiple selection the first result column must be SEL</source>
        <translation>With multiple selection the first result column must be SEL</translation>
    </message>
    <message>
        <source>The result has no column %1</source>
        <translation>The result has no column %1</translation>
    </message>
</context>
<context>
    <name>SearchCondition</name>
    <message>
        <source>Informe um número para pesquisar a coluna %1 (por exemplo %2).</source>
        <translation>Enter a number to search the column %1 (for example %2).</translation>
    </message>
    <message>
        <source>Informe uma data (dd/mm/aaaa) para pesquisar a coluna %1.</source>
        <translation>Enter a date (dd/mm/yyyy) to search the column %1.</translation>
    </message>
</context>
<context>
    <name>SearchText</name>
    <message>
        <source>O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.</source>
        <translation>The search text is too long: the database takes up to %1 bytes.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the line is ignored</source>
        <translation>the line is ignored</translation>
    </message>
    <message>
        <source>Settings file %1, line %2: %3; %4.</source>
        <translation>Settings file %1, line %2: %3; %4.</translation>
    </message>
    <message>
        <source>the value ends before it</source>
        <translation>the value ends before it</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>is larger than %1 bytes, too large for a settings file</source>
        <translation>is larger than %1 bytes, too large for a settings file</translation>
    </message>
    <message>
        <source>Settings file %1 %2; it is ignored.</source>
        <translation>Settings file %1 %2; it is ignored.</translation>
    </message>
    <message>
        <source>Settings file %1 named by TALMA_CONFIG does not exist.</source>
        <translation>Settings file %1 named by TALMA_CONFIG does not exist.</translation>
    </message>
    <message>
        <source>the file is ignored</source>
        <translation>the file is ignored</translation>
    </message>
</context>
<context>
    <name>SpreadsheetExport</name>
    <message>
        <source>%1 não é uma pasta.</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>A pasta %1 não existe.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 é uma pasta.</source>
        <translation>%1 is a folder.</translation>
    </message>
    <message>
        <source>%1 não é um arquivo comum; ele fica como está.</source>
        <translation>%1 is not a regular file; it is left as it is.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>Cannot create the file %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
</context>
<context>
    <name>StandinDemo</name>
    <message>
        <source>The demo&apos;s SQL scripts are missing from %1</source>
        <translation>The demo&apos;s SQL scripts are missing from %1</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>Cannot move the demo database into %1</source>
        <translation>Cannot move the demo database into %1</translation>
    </message>
    <message>
        <source>Folder %1 already holds a database</source>
        <translation>Folder %1 already holds a database</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 is a file, not a folder</translation>
    </message>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Cannot create folder %1</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>Cannot create folder %1: %2</translation>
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
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>The role password setting holds a character a password cannot carry</source>
        <translation>The role password setting holds a character a password cannot carry</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>GetResults: index %1 is out of range (1 to %2)</source>
        <translation>GetResults: index %1 is out of range (1 to %2)</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source> e mais %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>O texto da célula %1 passava de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767.</source>
        <translation>The text of cell %1 was longer than 32,767 characters, the most a cell holds: its first 32,767 were written.</translation>
    </message>
    <message>
        <source>Os textos das células %1 passavam de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767 de cada um.</source>
        <translation>The texts of cells %1 were longer than 32,767 characters, the most a cell holds: the first 32,767 of each were written.</translation>
    </message>
    <message>
        <source>%1 é uma pasta.</source>
        <translation>%1 is a folder.</translation>
    </message>
</context>
<context>
    <name>TcxLocalizer</name>
    <message>
        <source>Cannot read the translation file %1: %2</source>
        <translation>Cannot read the translation file %1: %2</translation>
    </message>
    <message>
        <source>Translation file %1, line %2: %3</source>
        <translation>Translation file %1, line %2: %3</translation>
    </message>
    <message>
        <source>a text before the first [Language]</source>
        <translation>a text before the first [Language]</translation>
    </message>
</context>
<context>
    <name>TppBDEPipeline</name>
    <message>
        <source>%1: no data set to read</source>
        <translation>%1: no data set to read</translation>
    </message>
</context>
<context>
    <name>TppComponents</name>
    <message>
        <source>The bar code &quot;%1&quot; is too wide for its column: with its quiet zone it ends %2 mm past the column&apos;s edge</source>
        <translation>The bar code &quot;%1&quot; is too wide for its column: with its quiet zone it ends %2 mm past the column&apos;s edge</translation>
    </message>
</context>
<context>
    <name>TppReport</name>
    <message>
        <source>Unknown report device: %1</source>
        <translation>Unknown report device: %1</translation>
    </message>
</context>
<context>
    <name>TppViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Generating pages...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>%1: no viewer to show the report on</source>
        <translation>%1: no viewer to show the report on</translation>
    </message>
</context>
<context>
    <name>XlsxWorkbook</name>
    <message>
        <source>A planilha tem só %1 folhas.</source>
        <translation>The workbook has only %1 sheets.</translation>
    </message>
    <message>
        <source>Uma planilha comporta até %1 linhas e %2 colunas: a célula %3 não cabe.</source>
        <translation>A sheet holds up to %1 rows and %2 columns: the cell %3 does not fit.</translation>
    </message>
</context>
<context>
    <name>ZipWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>O arquivo passaria de 4 GB, o maior que este formato grava.</source>
        <translation>The file would pass 4 GB, the most this format writes.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a compressão do arquivo.</source>
        <translation>Cannot start compressing the file.</translation>
    </message>
    <message>
        <source>falha na compressão</source>
        <translation>compression failed</translation>
    </message>
</context>
</TS>
