<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ArchiveRecords</name>
    <message>
        <source>%1 bytes (at most %2)</source>
        <translation>%1 bytes (no máximo %2)</translation>
    </message>
    <message>
        <source>page %1 has an item with a coordinate or size beyond 100 m</source>
        <translation>a página %1 tem um item com uma coordenada ou um tamanho além de 100 m</translation>
    </message>
    <message>
        <source>page %1 names font %2 of %3</source>
        <translation>a página %1 cita a fonte %2 de %3</translation>
    </message>
    <message>
        <source>page %1 has a bar code of narrow width %2 µm and ratio %3</source>
        <translation>a página %1 tem um código de barras de barra estreita de %2 µm e razão %3</translation>
    </message>
    <message>
        <source>page %1 has a bar code Code 39 cannot carry</source>
        <translation>a página %1 tem um código de barras que o Code 39 não comporta</translation>
    </message>
    <message>
        <source>page %1 has a bar code wider than 100 m</source>
        <translation>a página %1 tem um código de barras com mais de 100 m de largura</translation>
    </message>
    <message>
        <source>page %1 has %2 items (at most %3)</source>
        <translation>a página %1 tem %2 itens (no máximo %3)</translation>
    </message>
    <message>
        <source>page %1 has a text of %2</source>
        <translation>a página %1 tem um texto de %2</translation>
    </message>
    <message>
        <source>a picture takes %1</source>
        <translation>uma imagem ocupa %1</translation>
    </message>
    <message>
        <source>an outline entry is %1 levels deep (at most %2)</source>
        <translation>uma entrada do índice tem %1 níveis de profundidade (no máximo %2)</translation>
    </message>
    <message>
        <source>an outline entry goes to page %1 of %2</source>
        <translation>uma entrada do índice leva à página %1 de %2</translation>
    </message>
    <message>
        <source>a text of %1</source>
        <translation>um texto de %1</translation>
    </message>
    <message>
        <source>a record runs past its end</source>
        <translation>um registro passa do seu fim</translation>
    </message>
    <message>
        <source>the page size (%1 × %2 µm) is out of bounds</source>
        <translation>o tamanho da página (%1 × %2 µm) está fora dos limites</translation>
    </message>
    <message>
        <source>it is no font description</source>
        <translation>não é uma descrição de fonte</translation>
    </message>
    <message>
        <source>its family is not a font&apos;s name</source>
        <translation>sua família não é o nome de uma fonte</translation>
    </message>
    <message>
        <source>its size is %1 points (%2 to %3)</source>
        <translation>seu tamanho é de %1 pontos (de %2 a %3)</translation>
    </message>
    <message>
        <source>its spacing is out of bounds</source>
        <translation>seu espaçamento está fora dos limites</translation>
    </message>
    <message>
        <source>page %1 names a picture it does not hold</source>
        <translation>a página %1 cita uma imagem que ela não contém</translation>
    </message>
    <message>
        <source>page %1 takes %2</source>
        <translation>a página %1 ocupa %2</translation>
    </message>
    <message>
        <source>page %1 is numbered %2</source>
        <translation>a página %1 está numerada como %2</translation>
    </message>
    <message>
        <source>page %1 counts more items than it holds</source>
        <translation>a página %1 conta mais itens do que contém</translation>
    </message>
    <message>
        <source>page %1 has an item of unknown kind %2</source>
        <translation>a página %1 tem um item de tipo desconhecido %2</translation>
    </message>
    <message>
        <source>page %1 has an item flag of %2</source>
        <translation>a página %1 tem um item com o indicador %2</translation>
    </message>
    <message>
        <source>page %1 counts more images than it holds</source>
        <translation>a página %1 conta mais imagens do que contém</translation>
    </message>
    <message>
        <source>page %1 names image %2 of %3</source>
        <translation>a página %1 cita a imagem %2 de %3</translation>
    </message>
    <message>
        <source>page %1 names image %2 twice</source>
        <translation>a página %1 cita a imagem %2 duas vezes</translation>
    </message>
    <message>
        <source>page %1 has bytes left over</source>
        <translation>a página %1 tem bytes sobrando</translation>
    </message>
    <message>
        <source>an image record is not valid</source>
        <translation>um registro de imagem não é válido</translation>
    </message>
    <message>
        <source>an image has too many colours</source>
        <translation>uma imagem tem cores demais</translation>
    </message>
    <message>
        <source>an image&apos;s rows do not match its size</source>
        <translation>as linhas de uma imagem não correspondem ao seu tamanho</translation>
    </message>
    <message>
        <source>an image record has bytes left over</source>
        <translation>um registro de imagem tem bytes sobrando</translation>
    </message>
    <message>
        <source>an image could not be made</source>
        <translation>não foi possível montar uma imagem</translation>
    </message>
    <message>
        <source>the outline counts more entries than it holds</source>
        <translation>o índice conta mais entradas do que contém</translation>
    </message>
    <message>
        <source>a block does not decompress</source>
        <translation>um bloco não se descomprime</translation>
    </message>
    <message>
        <source>a block would decompress to %1</source>
        <translation>um bloco se descomprimiria em %1</translation>
    </message>
    <message>
        <source>a block does not decompress to the %1 bytes it states</source>
        <translation>um bloco não se descomprime nos %1 bytes que declara</translation>
    </message>
</context>
<context>
    <name>CairoTextFonts</name>
    <message>
        <source>FreeType could not start</source>
        <translation>Não foi possível iniciar o FreeType</translation>
    </message>
    <message>
        <source>The PDF cannot use the font %1 at %2 pt: no font can be loaded for it</source>
        <translation>O PDF não pode usar a fonte %1 em %2 pt: nenhuma fonte pode ser carregada para ela</translation>
    </message>
    <message>
        <source>No font file for %1</source>
        <translation>Não há arquivo de fonte para %1</translation>
    </message>
</context>
<context>
    <name>Code39</name>
    <message>
        <source>Code 39 cannot encode the character &apos;%1&apos; of the text &quot;%2&quot;</source>
        <translation>O Code 39 não codifica o caractere &apos;%1&apos; do texto &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The bar code &quot;%1&quot; cannot print with bars %2 µm wide and a ratio of %3</source>
        <translation>O código de barras &quot;%1&quot; não pode ser impresso com barras de %2 µm de largura e razão %3</translation>
    </message>
</context>
<context>
    <name>CupsJob</name>
    <message>
        <source>The print server %1 could not be reached: %2</source>
        <translation>Não foi possível contatar o servidor de impressão %1: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; was not found on the print server: %2</source>
        <translation>A impressora &quot;%1&quot; não foi encontrada no servidor de impressão: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is stopped: %2</source>
        <translation>A impressora &quot;%1&quot; está parada: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be queried: %2</source>
        <translation>Não foi possível consultar a impressora &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; refused the job: %2</source>
        <translation>A impressora &quot;%1&quot; recusou o trabalho: %2</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job &quot;%2&quot;: %3</source>
        <translation>A impressora &quot;%1&quot; não aceitou o trabalho &quot;%2&quot;: %3</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>binary data, not a text file</source>
        <translation>dados binários, não um arquivo de texto</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>não é texto UTF-8</translation>
    </message>
    <message>
        <source>not a section header [name]</source>
        <translation>não é um cabeçalho de seção [nome]</translation>
    </message>
    <message>
        <source>not a line key=value</source>
        <translation>não é uma linha chave=valor</translation>
    </message>
    <message>
        <source>&apos;%1&apos; right after the value starts a comment; write the value in double quotes if the &apos;%1&apos; belongs to it</source>
        <translation>&apos;%1&apos; logo após o valor inicia um comentário; escreva o valor entre aspas duplas se o &apos;%1&apos; fizer parte dele</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>%1 is not a regular file; it is left as it is</source>
        <translation>%1 não é um arquivo comum; ele fica como está</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>PageFileSet</name>
    <message>
        <source>Cannot write into %1: %2</source>
        <translation>Não foi possível gravar em %1: %2</translation>
    </message>
    <message>
        <source>Cannot put %1 in place</source>
        <translation>Não foi possível pôr %1 no lugar</translation>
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
        <translation>O relatório não tem a página %1</translation>
    </message>
</context>
<context>
    <name>PdfDevice</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>The PDF could not be written: %1</source>
        <translation>Não foi possível gravar o PDF: %1</translation>
    </message>
    <message>
        <source>The PDF could not be drawn: %1</source>
        <translation>Não foi possível desenhar o PDF: %1</translation>
    </message>
</context>
<context>
    <name>PreviewFindBar</name>
    <message>
        <source>Localizar:</source>
        <translation>Localizar:</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Ocorrência anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Próxima ocorrência (F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas e acentos</source>
        <translation>Diferenciar maiúsculas e acentos</translation>
    </message>
    <message>
        <source>Fechar (Esc)</source>
        <translation>Fechar (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>Nenhuma ocorrência</translation>
    </message>
    <message>
        <source>Localizando...</source>
        <translation>Localizando...</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 de %2 (localizando...)</source>
        <translation>%1 de %2 (localizando...)</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Imprimir em arquivo de relatório</source>
        <translation>Imprimir em arquivo de relatório</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Arquivo:</source>
        <translation>Arquivo:</translation>
    </message>
</context>
<context>
    <name>ProgramText</name>
    <message>
        <source>Writes the final classification template to a PDF file or to PNG pages (300 dpi).</source>
        <translation>Grava o gabarito de classificação final num arquivo PDF ou em páginas PNG (300 dpi).</translation>
    </message>
    <message>
        <source>Write the sheet to this PDF file (- for standard output).</source>
        <translation>Grava o gabarito neste arquivo PDF (- para a saída padrão).</translation>
    </message>
    <message>
        <source>Write one PNG a page (300 dpi) into this folder, replacing the pages of an earlier run.</source>
        <translation>Grava um PNG por página (300 dpi) nesta pasta, substituindo as páginas de uma execução anterior.</translation>
    </message>
    <message>
        <source>Write the sheet to this report archive.</source>
        <translation>Grava o gabarito neste arquivo de relatório.</translation>
    </message>
    <message>
        <source>Print this report archive to --pdf, without the database.</source>
        <translation>Imprime este arquivo de relatório em --pdf, sem o banco de dados.</translation>
    </message>
    <message>
        <source>give one of --archive FILE, --pdf FILE or --png DIR (with --from-archive: --pdf FILE)</source>
        <translation>informe uma de --archive ARQUIVO, --pdf ARQUIVO ou --png PASTA (com --from-archive: --pdf ARQUIVO)</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Não foi possível criar a pasta %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file; give a file name, or - for standard output</source>
        <translation>%1 não é um arquivo comum; informe um nome de arquivo, ou - para a saída padrão</translation>
    </message>
    <message>
        <source>%1 is not a regular file; give a file name</source>
        <translation>%1 não é um arquivo comum; informe um nome de arquivo</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Não foi possível ler %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the PDF to standard output: %1</source>
        <translation>Não foi possível gravar o PDF na saída padrão: %1</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder: %1</source>
        <translation>Não foi possível criar uma pasta temporária: %1</translation>
    </message>
    <message>
        <source>Host of the classification plug-in</source>
        <translation>Hospedeiro do plug-in de classificação</translation>
    </message>
    <message>
        <source>Create a fresh demo database folder and exit.</source>
        <translation>Cria uma pasta nova de banco de dados de demonstração e termina.</translation>
    </message>
    <message>
        <source>Path of the plug-in library.</source>
        <translation>Caminho da biblioteca do plug-in.</translation>
    </message>
    <message>
        <source>SERVER NAME handed over.</source>
        <translation>SERVER NAME entregue ao plug-in.</translation>
    </message>
    <message>
        <source>USER NAME handed over.</source>
        <translation>USER NAME entregue ao plug-in.</translation>
    </message>
    <message>
        <source>Open the template modelessly and run the host&apos;s loop.</source>
        <translation>Abre o gabarito sem modo e roda o laço do hospedeiro.</translation>
    </message>
    <message>
        <source>Bind and release without opening the template.</source>
        <translation>Vincula e libera sem abrir o gabarito.</translation>
    </message>
    <message>
        <source>Repeat load, DBSync, LibExit, unload N times and print timings.</source>
        <translation>Repete carga, DBSync, LibExit e descarga N vezes e mostra os tempos.</translation>
    </message>
    <message>
        <source>--cycles must be a whole number from 1, not &quot;%1&quot;</source>
        <translation>--cycles deve ser um número inteiro a partir de 1, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the template cannot be shown. Run gabarito to write it to a PDF file or PNG pages, or set QT_QPA_PLATFORM to run anyway.</source>
        <translation>sem tela (nem DISPLAY nem WAYLAND_DISPLAY definidos): o gabarito não pode ser mostrado. Use gabarito para gravá-lo em PDF ou em páginas PNG, ou defina QT_QPA_PLATFORM para rodar mesmo assim.</translation>
    </message>
    <message>
        <source>Demo database created in %1</source>
        <translation>Banco de dados de demonstração criado em %1</translation>
    </message>
    <message>
        <source>Cannot load the plug-in %1: %2</source>
        <translation>Não foi possível carregar o plug-in %1: %2</translation>
    </message>
    <message>
        <source>The plug-in %1 lacks DBSync or LibExit</source>
        <translation>O plug-in %1 não tem DBSync ou LibExit</translation>
    </message>
    <message>
        <source>The plug-in has no template export</source>
        <translation>O plug-in não tem a exportação do gabarito</translation>
    </message>
    <message>
        <source>talma-host: close this window to end.</source>
        <translation>talma-host: feche esta janela para encerrar.</translation>
    </message>
    <message>
        <source>load+DBSync+LibExit+unload: %1 ms per cycle over %2 cycles; peak memory %3 MB</source>
        <translation>carga+DBSync+LibExit+descarga: %1 ms por ciclo em %2 ciclos; pico de memória %3 MB</translation>
    </message>
    <message>
        <source>Embedded database folder (default: $TALMA_DEMO_DIR, else ./demo-db, else the build/demo-db that ./do run creates).</source>
        <translation>Pasta do banco de dados embutido (padrão: $TALMA_DEMO_DIR, senão ./demo-db, senão o build/demo-db que ./do run cria).</translation>
    </message>
    <message>
        <source>ODBC data source of an Oracle server (password: TALMA_DATABASE_PASSWORD or database/password in the settings file).</source>
        <translation>Fonte de dados ODBC de um servidor Oracle (senha: TALMA_DATABASE_PASSWORD ou database/password no arquivo de configuração).</translation>
    </message>
    <message>
        <source>Account for --odbc.</source>
        <translation>Conta para --odbc.</translation>
    </message>
    <message>
        <source>Company of the session.</source>
        <translation>Empresa da sessão.</translation>
    </message>
    <message>
        <source>Language: 1 Portuguese, 2 Spanish, 3 English.</source>
        <translation>Idioma: 1 português, 2 espanhol, 3 inglês.</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>argumento inesperado: %1</translation>
    </message>
    <message>
        <source>give --db DIR or --odbc DSN, not both</source>
        <translation>informe --db PASTA ou --odbc DSN, não os dois</translation>
    </message>
    <message>
        <source>--company must be a company code (a whole number from 1), not &quot;%1&quot;</source>
        <translation>--company deve ser um código de empresa (um número inteiro a partir de 1), não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--lang must be 1 (Portuguese), 2 (Spanish) or 3 (English), not &quot;%1&quot;</source>
        <translation>--lang deve ser 1 (português), 2 (espanhol) ou 3 (inglês), não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 precisa de um valor</translation>
    </message>
    <message>
        <source>--%1 %2 lies inside the database folder %3: choose a file outside it</source>
        <translation>--%1 %2 fica dentro da pasta do banco de dados %3: escolha um arquivo fora dela</translation>
    </message>
    <message>
        <source>there is no company %1; the database holds: %2</source>
        <translation>não existe a empresa %1; o banco de dados tem: %2</translation>
    </message>
    <message>
        <source>the ODBC connection needs the password of the role TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD or database/role_password in the settings file)</source>
        <translation>a conexão ODBC precisa da senha do papel TALMA_USER (TALMA_DATABASE_ROLE_PASSWORD ou database/role_password no arquivo de configuração)</translation>
    </message>
    <message>
        <source>Qt&apos;s texts stay in English: the file %1 is missing (package qt6-translations-l10n)</source>
        <translation>os textos do Qt ficam em inglês: falta o arquivo %1 (pacote qt6-translations-l10n)</translation>
    </message>
    <message>
        <source>Opens each form of the library over the demo database.</source>
        <translation>Abre cada formulário da biblioteca sobre o banco de dados de demonstração.</translation>
    </message>
    <message>
        <source>Opens only this form (a name from --list) and ends when it closes.</source>
        <translation>Abre só este formulário (um nome de --list) e termina quando ele fecha.</translation>
    </message>
    <message>
        <source>Lists the gallery&apos;s forms and ends.</source>
        <translation>Lista os formulários da galeria e termina.</translation>
    </message>
    <message>
        <source>there is no form &quot;%1&quot; in the gallery; it holds: %2</source>
        <translation>não há formulário &quot;%1&quot; na galeria; há: %2</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the gallery cannot be shown. Set QT_QPA_PLATFORM to run anyway, or run gabarito to write the template to a PDF file.</source>
        <translation>sem tela (nem DISPLAY nem WAYLAND_DISPLAY definidos): a galeria não pode ser mostrada. Defina QT_QPA_PLATFORM para rodar mesmo assim, ou use gabarito para gravar o gabarito em PDF.</translation>
    </message>
    <message>
        <source>Gallery of the library&apos;s forms</source>
        <translation>Galeria dos formulários da biblioteca</translation>
    </message>
    <message>
        <source>&amp;Forms</source>
        <translation>&amp;Formulários</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Session: company %1, language %2, database %3</source>
        <translation>Sessão: empresa %1, idioma %2, banco de dados %3</translation>
    </message>
    <message>
        <source>Opening %1 (%2)</source>
        <translation>Abrindo %1 (%2)</translation>
    </message>
    <message>
        <source>  the caller&apos;s parameters:</source>
        <translation>  parâmetros do chamador:</translation>
    </message>
    <message>
        <source>  returned: %1</source>
        <translation>  retorno: %1</translation>
    </message>
    <message>
        <source>  returned: nothing (cancelled)</source>
        <translation>  retorno: nenhum (cancelado)</translation>
    </message>
    <message>
        <source>  column %1 of the accepted row: %2</source>
        <translation>  coluna %1 da linha aceita: %2</translation>
    </message>
    <message>
        <source>  server call: %1</source>
        <translation>  chamada ao servidor: %1</translation>
    </message>
    <message>
        <source>  the server&apos;s error: %1</source>
        <translation>  erro do servidor: %1</translation>
    </message>
    <message>
        <source>  the exception form showed: %1</source>
        <translation>  o formulário de exceção mostrou: %1</translation>
    </message>
    <message>
        <source>  postings the server could not book: %1</source>
        <translation>  lançamentos que o servidor não contabilizou: %1</translation>
    </message>
    <message>
        <source>  closed</source>
        <translation>  fechado</translation>
    </message>
    <message>
        <source>Lookup (first generation)</source>
        <translation>Pesquisa (primeira geração)</translation>
    </message>
    <message>
        <source>Lookup (second generation)</source>
        <translation>Pesquisa (segunda geração)</translation>
    </message>
    <message>
        <source>Lookup (fifth generation)</source>
        <translation>Pesquisa (quinta geração)</translation>
    </message>
    <message>
        <source>Report search with multiple selection</source>
        <translation>Pesquisa de relatório com seleção múltipla</translation>
    </message>
    <message>
        <source>Final classification template</source>
        <translation>Gabarito de classificação final</translation>
    </message>
    <message>
        <source>A failing server call (the exception form)</source>
        <translation>Falha numa chamada ao servidor (formulário de exceção)</translation>
    </message>
    <message>
        <source>An accounting failure (the inconsistency list)</source>
        <translation>Falha da contabilização (lista de inconsistências)</translation>
    </message>
    <message>
        <source>A report form and its exports</source>
        <translation>Formulário de relatório e suas exportações</translation>
    </message>
</context>
<context>
    <name>ReportArchive</name>
    <message>
        <source>The report archive %1 cannot hold this report: %2</source>
        <translation>O arquivo de relatório %1 não comporta este relatório: %2</translation>
    </message>
    <message>
        <source>page %1 has pictures of %2 bytes together (at most %3)</source>
        <translation>a página %1 tem imagens que somam %2 bytes (no máximo %3)</translation>
    </message>
    <message>
        <source>No file name for the report archive</source>
        <translation>Falta o nome do arquivo de relatório</translation>
    </message>
    <message>
        <source>it has %1 fonts (at most %2)</source>
        <translation>ele tem %1 fontes (no máximo %2)</translation>
    </message>
    <message>
        <source>font %1 is not valid: %2</source>
        <translation>a fonte %1 não é válida: %2</translation>
    </message>
    <message>
        <source>Cannot open the report archive %1: %2</source>
        <translation>Não foi possível abrir o arquivo de relatório %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a report archive</source>
        <translation>%1 não é um arquivo de relatório</translation>
    </message>
    <message>
        <source>%1 was written in report archive format %2; this program reads format %3 and older</source>
        <translation>%1 foi gravado no formato de arquivo de relatório %2; este programa lê o formato %3 e anteriores</translation>
    </message>
    <message>
        <source>its format version is 0</source>
        <translation>a versão do seu formato é 0</translation>
    </message>
    <message>
        <source>its flags are %1, and this program knows none</source>
        <translation>seus indicadores são %1, e este programa não conhece nenhum</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>ele está truncado</translation>
    </message>
    <message>
        <source>its checksum does not match its contents</source>
        <translation>sua soma de verificação não confere com o conteúdo</translation>
    </message>
    <message>
        <source>the directory lies outside the file</source>
        <translation>o diretório fica fora do arquivo</translation>
    </message>
    <message>
        <source>its fonts are not distinct</source>
        <translation>suas fontes não são distintas</translation>
    </message>
    <message>
        <source>a block count runs past the directory</source>
        <translation>uma contagem de blocos passa do fim do diretório</translation>
    </message>
    <message>
        <source>a block lies outside the file</source>
        <translation>um bloco fica fora do arquivo</translation>
    </message>
    <message>
        <source>it holds no pages</source>
        <translation>ele não tem páginas</translation>
    </message>
    <message>
        <source>the directory has bytes left over</source>
        <translation>o diretório tem bytes sobrando</translation>
    </message>
    <message>
        <source>The report archive %1 is damaged: %2</source>
        <translation>O arquivo de relatório %1 está danificado: %2</translation>
    </message>
    <message>
        <source>The report archive %1 has no page %2</source>
        <translation>O arquivo de relatório %1 não tem a página %2</translation>
    </message>
</context>
<context>
    <name>ReportDevices</name>
    <message>
        <source>The output device could not be opened</source>
        <translation>Não foi possível abrir o dispositivo de saída</translation>
    </message>
    <message>
        <source>The output device refused a new page</source>
        <translation>O dispositivo de saída recusou uma página nova</translation>
    </message>
    <message>
        <source>The output could not be completed</source>
        <translation>Não foi possível concluir a saída</translation>
    </message>
    <message>
        <source>No file name for the PDF output</source>
        <translation>Falta o nome do arquivo da saída em PDF</translation>
    </message>
    <message>
        <source>No file name for the image output</source>
        <translation>Falta o nome do arquivo da saída em imagens</translation>
    </message>
    <message>
        <source>Could not encode page %1 as PNG</source>
        <translation>Não foi possível codificar a página %1 como PNG</translation>
    </message>
</context>
<context>
    <name>SearchColumns</name>
    <message>
        <source>The grid has no column for the result column %1 (%2)</source>
        <translation>A grade não tem coluna para a coluna de resultado %1 (%2)</translation>
    </message>
    <message>
        <source>With multiple selection the first result column must be SEL</source>
        <translation>Com seleção múltipla a primeira coluna do resultado deve ser SEL</translation>
    </message>
    <message>
        <source>The result has no column %1</source>
        <translation>O resultado não tem a coluna %1</translation>
    </message>
</context>
<context>
    <name>SearchCondition</name>
    <message>
        <source>Informe um número para pesquisar a coluna %1 (por exemplo %2).</source>
        <translation>Informe um número para pesquisar a coluna %1 (por exemplo %2).</translation>
    </message>
    <message>
        <source>Informe uma data (dd/mm/aaaa) para pesquisar a coluna %1.</source>
        <translation>Informe uma data (dd/mm/aaaa) para pesquisar a coluna %1.</translation>
    </message>
</context>
<context>
    <name>SearchText</name>
    <message>
        <source>O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.</source>
        <translation>O texto da pesquisa é longo demais: o banco de dados aceita até %1 bytes.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the line is ignored</source>
        <translation>a linha é ignorada</translation>
    </message>
    <message>
        <source>Settings file %1, line %2: %3; %4.</source>
        <translation>Arquivo de configuração %1, linha %2: %3; %4.</translation>
    </message>
    <message>
        <source>the value ends before it</source>
        <translation>o valor termina antes dele</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>não pode ser lido: %1</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>is larger than %1 bytes, too large for a settings file</source>
        <translation>tem mais de %1 bytes, grande demais para um arquivo de configuração</translation>
    </message>
    <message>
        <source>Settings file %1 %2; it is ignored.</source>
        <translation>O arquivo de configuração %1 %2; ele é ignorado.</translation>
    </message>
    <message>
        <source>Settings file %1 named by TALMA_CONFIG does not exist.</source>
        <translation>O arquivo de configuração %1 indicado por TALMA_CONFIG não existe.</translation>
    </message>
    <message>
        <source>the file is ignored</source>
        <translation>o arquivo é ignorado</translation>
    </message>
</context>
<context>
    <name>SpreadsheetExport</name>
    <message>
        <source>%1 não é uma pasta.</source>
        <translation>%1 não é uma pasta.</translation>
    </message>
    <message>
        <source>A pasta %1 não existe.</source>
        <translation>A pasta %1 não existe.</translation>
    </message>
    <message>
        <source>%1 é uma pasta.</source>
        <translation>%1 é uma pasta.</translation>
    </message>
    <message>
        <source>%1 não é um arquivo comum; ele fica como está.</source>
        <translation>%1 não é um arquivo comum; ele fica como está.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo %1: %2</source>
        <translation>Não foi possível criar o arquivo %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Não foi possível gravar o arquivo %1: %2</translation>
    </message>
</context>
<context>
    <name>StandinDemo</name>
    <message>
        <source>The demo&apos;s SQL scripts are missing from %1</source>
        <translation>Faltam os scripts SQL da demonstração em %1</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Não foi possível ler %1</translation>
    </message>
    <message>
        <source>Cannot move the demo database into %1</source>
        <translation>Não foi possível mover o banco de dados de demonstração para %1</translation>
    </message>
    <message>
        <source>Folder %1 already holds a database</source>
        <translation>A pasta %1 já contém um banco de dados</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 é um arquivo, não uma pasta</translation>
    </message>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Não foi possível criar a pasta %1</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>Não foi possível criar a pasta %1: %2</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Erro</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>The role password setting holds a character a password cannot carry</source>
        <translation>A configuração da senha do papel tem um caractere que uma senha não pode conter</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>GetResults: index %1 is out of range (1 to %2)</source>
        <translation>GetResults: o índice %1 está fora do intervalo (1 a %2)</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source> e mais %1</source>
        <translation> e mais %1</translation>
    </message>
    <message>
        <source>O texto da célula %1 passava de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767.</source>
        <translation>O texto da célula %1 passava de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767.</translation>
    </message>
    <message>
        <source>Os textos das células %1 passavam de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767 de cada um.</source>
        <translation>Os textos das células %1 passavam de 32.767 caracteres, o máximo de uma célula: foram gravados os primeiros 32.767 de cada um.</translation>
    </message>
    <message>
        <source>%1 é uma pasta.</source>
        <translation>%1 é uma pasta.</translation>
    </message>
</context>
<context>
    <name>TcxLocalizer</name>
    <message>
        <source>Cannot read the translation file %1: %2</source>
        <translation>Não foi possível ler o arquivo de tradução %1: %2</translation>
    </message>
    <message>
        <source>Translation file %1, line %2: %3</source>
        <translation>Arquivo de tradução %1, linha %2: %3</translation>
    </message>
    <message>
        <source>a text before the first [Language]</source>
        <translation>um texto antes do primeiro [Idioma]</translation>
    </message>
</context>
<context>
    <name>TppBDEPipeline</name>
    <message>
        <source>%1: no data set to read</source>
        <translation>%1: não há conjunto de dados para ler</translation>
    </message>
</context>
<context>
    <name>TppComponents</name>
    <message>
        <source>The bar code &quot;%1&quot; is too wide for its column: with its quiet zone it ends %2 mm past the column&apos;s edge</source>
        <translation>O código de barras &quot;%1&quot; é largo demais para a sua coluna: com a zona de silêncio, ele termina %2 mm além da borda da coluna</translation>
    </message>
</context>
<context>
    <name>TppReport</name>
    <message>
        <source>Unknown report device: %1</source>
        <translation>Dispositivo de relatório desconhecido: %1</translation>
    </message>
</context>
<context>
    <name>TppViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Gerando páginas...</translation>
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
        <translation>%1: não há visualizador para mostrar o relatório</translation>
    </message>
</context>
<context>
    <name>XlsxWorkbook</name>
    <message>
        <source>A planilha tem só %1 folhas.</source>
        <translation>A planilha tem só %1 folhas.</translation>
    </message>
    <message>
        <source>Uma planilha comporta até %1 linhas e %2 colunas: a célula %3 não cabe.</source>
        <translation>Uma planilha comporta até %1 linhas e %2 colunas: a célula %3 não cabe.</translation>
    </message>
</context>
<context>
    <name>ZipWriter</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>Não foi possível gravar o arquivo %1: %2</translation>
    </message>
    <message>
        <source>O arquivo passaria de 4 GB, o maior que este formato grava.</source>
        <translation>O arquivo passaria de 4 GB, o maior que este formato grava.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a compressão do arquivo.</source>
        <translation>Não foi possível iniciar a compressão do arquivo.</translation>
    </message>
    <message>
        <source>falha na compressão</source>
        <translation>falha na compressão</translation>
    </message>
</context>
</TS>
