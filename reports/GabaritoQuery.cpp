/*
 * Builds, line by line, the text of one SELECT that gathers rows from unrelated tables into a
 * single five-column list: identifier, description, code text, group title and group number.
 */
#include "reports/GabaritoQuery.h"

// UNION ALL matches columns by position and takes their names from the first select, so every
// further select must give the same five in the same order. The report binds to DESCRICAO,
// COD_BARRA, DESCRICAO_GRUPO and CODIGO_GRUPO by name; renaming one here means changing it there
// too.
QStringList GabaritoQuerySQL()
{
    // Identifier 12 in the first select gives 'xF512', and since codes sort as text it comes
    // before 'xF52'. Quality and age have no ATIVO test, so all their records are listed. An
    // address appears only if it is active, its warehouse is found and its chamber has type 'C'.
    // The CONFIRMA row depends on none of these tables.
    return {
        QStringLiteral("SELECT TMP.*"),
        QStringLiteral("  FROM (SELECT G.ID_ESPECIE_GADO,"),
        QStringLiteral("               G.DESCRICAO,"),
        QStringLiteral("               TRIM('xF5' || G.ID_ESPECIE_GADO) COD_BARRA,"),
        QStringLiteral("               'GÊNERO' DESCRICAO_GRUPO,"),
        QStringLiteral("               1 CODIGO_GRUPO"),
        QStringLiteral("          FROM TALMA_PEC.ESPECIE_GADO G"),
        QStringLiteral("         WHERE G.ATIVO = 1"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT T.ID_TIPIFICACAO_GADO, T.DESCRICAO, TRIM('xF6' || T.ID_TIPIFICACAO_GADO), 'DESTINO', 2"),
        QStringLiteral("          FROM TALMA_PEC.TIPIFICACAO_GADO T"),
        QStringLiteral("         WHERE T.ATIVO = 1"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT C.ID_TIPIFICACAO_CARCACA, C.DESCRICAO, TRIM('xF7' || C.ID_TIPIFICACAO_CARCACA), "
                       "'TIPIFICAÇÃO', 3"),
        QStringLiteral("          FROM TALMA_PEC.TIPIFICACAO_CARCACA C"),
        QStringLiteral("         WHERE C.ATIVO = 1"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT Q.ID_QUALIDADE_CARCACA, Q.DESCRICAO, TRIM('xF8' || Q.ID_QUALIDADE_CARCACA), "
                       "'QUALIDADE', 4"),
        QStringLiteral("          FROM TALMA_PEC.QUALIDADE_CARCACA Q"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT I.ID_IDADE, I.DESCRICAO, TRIM('xF10' || I.ID_IDADE), 'IDADE', 5"),
        QStringLiteral("          FROM TALMA_PEC.IDADE I"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO, TRIM('xF11' || "
                       "E.ID_ENDERECO_ALMOXARIFADO), 'ENDERECO', 6"),
        QStringLiteral("          FROM TALMA_MAT.ENDERECO_ALMOXARIFADO E,"),
        QStringLiteral("               TALMA_MAT.V_ALMOXARIFADO A,"),
        QStringLiteral("               TALMA_MAT.CAMARA CA"),
        QStringLiteral("         WHERE E.ATIVO = 1"),
        QStringLiteral("           AND A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"),
        QStringLiteral("           AND CA.ID_CAMARA = E.ID_CAMARA"),
        QStringLiteral("           AND CA.TIPO_CAMARA = 'C'"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT NULL, 'CONFIRMA', 'xSAVE', 'COMANDOS', 7"),
        QStringLiteral("          FROM DUAL) TMP"),
        QStringLiteral(" ORDER BY CODIGO_GRUPO, COD_BARRA"),
    };
}
