/*
 * Holds eight field maps that pair dataset columns with the JSON fields of a traceability service
 * and state the kind each value is written as. Library_Load builds them once and Library_Unload
 * releases them; in between they are process-wide state. RowToJSON walks a map entry by entry to
 * turn a query row into an object, and JSONToValues uses the same map for the way back. A changed
 * column, kind or API name therefore affects both directions.
 */
#include "json/TraceabilityMaps.h"

// These pointers are null before BuildTraceabilityMaps and again after FreeTraceabilityMaps, so
// they may be dereferenced only between the two.
std::unique_ptr<TJSONMap> MapaLoteAbate;
std::unique_ptr<TJSONMap> MapaNotaProdutor;
std::unique_ptr<TJSONMap> MapaCarcaca;
std::unique_ptr<TJSONMap> MapaCarcacaPesoLote;
std::unique_ptr<TJSONMap> MapaCarcacaPeso;
std::unique_ptr<TJSONMap> MapaCarcacaLote;
std::unique_ptr<TJSONMap> MapaLoteFornecedor;
std::unique_ptr<TJSONMap> MapaCarcacaLado;

// Each table row becomes an entry keyed by its column: with {"DATA_ABATE", tpDate, "dt_abate"}, a
// value of 5 March 2024 14:30 is written as "dt_abate": "2024-03-05". API names must stay unique
// within one map, because RowToJSON raises when two entries name the same field.
void BuildTraceabilityMaps()
{
    // The first map stands for the whole set, since all are built and released together. Building
    // again would destroy the old maps and leave references to their entries dangling.
    if (MapaLoteAbate)
        return;
    using enum TJSONTipoCampo;
    // The maps as tables, one entry a line.
    // clang-format off
    // A single blank as column: no column supplies the field; the blank key finds only the first.
    MapaLoteAbate = MapByColumn("MapaLoteAbate", {
        {"NUMERO_ORDEM_PRODUCAO", tpString, "nr_op"},
        {"DATA_ABATE", tpDate, "dt_abate"},
        {"CNPJ_FRIGORIFICO", tpString, "cnpj_emp_destino"},
        {"PROPRIEDADE_RURAL", tpString, "faz_nome"},
        {"NUMERO_CAR", tpString, "faz_num_car"},
        {"INCRA", tpString, "faz_num_incra"},
        {" ", tpString, "faz_num_lar_lau"},
        {" ", tpString, "faz_num_licenca_ambiental"},
        {" ", tpString, "faz_num_licenca_operacao"},
        {"NIRF", tpString, "faz_num_nirf"},
        {" ", tpString, "faz_num_sisbov"},
        {"PROPRIEDADE_ENDERECO", tpString, "faz_endereco"},
        {"PROPRIEDADE_CIDADE", tpString, "faz_cidade"},
        {"PROPRIEDADE_ESTADO", tpString, "faz_estado"},
        {"PROPRIEDADE_CEP", tpString, "faz_cep"},
        {"ID_LOTE_ECOTRACE", tpString, "nr_lote_abate"},
        {"SEQUENCIA", tpString, "nr_escala_abate"},
        {"SEQUENCIA_INICIAL_LOTE", tpString, "nr_seq_abate"},
        {"CURRAIS", tpString, "nr_currais"},
        {"SIGLA", tpString, "mercado"},
        {"QUANTIDADE", tpInteger, "qtde"},
        {"ESPECIE", tpString, "tipo_animal"},
        {"GTAS", tpString, "gtas"},
        {"NOME_PRODUTOR", tpString, "prod_nome_razaosocial"},
        {"CNPJ_PROPRIEDADE", tpString, "prod_cpf_cnpj"},
        {"INSCRICAO_PRODUTOR", tpString, "prod_num_ie"},
        {"NUMERO_RG", tpString, "prod_rg"},
        {"RG_ORGAO_EMISSOR", tpString, "prod_rg_orgaoemissor"},
        {"DATA_NASCIMENTO_FORNECEDOR", tpDate, "prod_dt_nascimento"},
        {"ENDERECO", tpString, "prod_endereco"},
        {"CIDADE", tpString, "prod_cidade"},
        {"UF", tpString, "prod_estado"},
        {"CEP", tpString, "prod_cep"},
        {"E_MAIL", tpString, "prod_email"},
        {" ", tpDate, "dt_alteracao_escala"},
        {"NUMERO_MONITORAMENTO_TAC", tpString, "id_monitoramento"},
    });
    // All text, so a text value such as "001" keeps its zeros; an integer kind would write 1.
    MapaNotaProdutor = MapByColumn("MapaNotaProdutor", {
        {"CHAVE_ACESSO", tpString, "chave"},
        {"NUMERO_NOTA_FISCAL_PRODUTOR", tpString, "numero"},
        {"SERIE", tpString, "serie"},
    });
    // Kinds differ between similar columns: 2.5 is refused for a tpInteger field such as
    // in_id_raca but written as it is to in_id_destino_mercado, which is tpNumeric. The field
    // in_flag_contusao receives a whole number, not true or false.
    MapaCarcaca = MapByColumn("MapaCarcaca", {
        {"id_acabamento", tpInteger, "in_id_acabamento"},
        {"id_conformacao", tpInteger, "in_id_conformacao"},
        {"id_contusao", tpInteger, "in_flag_contusao"},
        {"data_abate", tpDate, "in_dt_abate"},
        {"id_destino_abate", tpInteger, "in_id_destino_abate"},
        {"id_destino_mercado", tpNumeric, "in_id_destino_mercado"},
        {"st_genero_animal", tpString, "in_st_genero_animal"},
        {"st_forn_cpf_cnpj", tpString, "in_st_forn_cpf_cnpj"},
        {"id_escala_abate", tpInteger, "in_nr_escala_abate"},
        {"id_empresa_abate", tpString, "in_id_empresa_abate"},
        {"st_forn_ie", tpString, "in_st_forn_ie"},
        {"id_status_integracao", tpInteger, "in_id_status_integracao"},
        {"nr_banda", tpInteger, "in_nr_banda"},
        {"id_maturidade", tpInteger, "in_id_maturidade"},
        {"nr_lote_abate", tpString, "in_nr_lote_abate"},
        {"id_raca", tpInteger, "in_id_raca"},
        {"nr_sequencial", tpInteger, "in_nr_sequencial"},
        {"nr_sequencial_final", tpInteger, "in_nr_sequencial_final"},
        {"st_sisbov", tpString, "in_st_sisbov"},
        {"st_chip", tpString, "in_st_chip"},
        {"peso", tpNumeric, "in_peso"},
        {"in_dif", tpString, "in_dif"},
        {"cod_barra_ind", tpString, "in_cod_barra_ind"},
    });
    // The row must have all five columns, because RowToJSON raises on a missing one; a null value
    // still gives its field, as JSON null.
    MapaCarcacaPesoLote = MapByColumn("MapaCarcacaPesoLote", {
        {"DATA_ABATE", tpDate, "in_dt_abate"},
        {"SEQUENCIA", tpInteger, "in_nr_sequencial"},
        {"CARCACA", tpInteger, "in_nr_banda"},
        {"PESO", tpNumeric, "in_peso"},
        {"ID_LOTE_ECOTRACE", tpString, "in_nr_lote_abate"},
    });
    // For rows without ID_LOTE_ECOTRACE, which the previous map would refuse.
    MapaCarcacaPeso = MapByColumn("MapaCarcacaPeso", {
        {"DATA_ABATE", tpDate, "in_dt_abate"},
        {"SEQUENCIA", tpInteger, "in_nr_sequencial"},
        {"CARCACA", tpInteger, "in_nr_banda"},
        {"PESO", tpNumeric, "in_peso"},
    });
    // Carries the lot but no weight, so the row needs no PESO column.
    MapaCarcacaLote = MapByColumn("MapaCarcacaLote", {
        {"DATA_ABATE", tpDate, "in_dt_abate"},
        {"SEQUENCIA", tpInteger, "in_nr_sequencial"},
        {"CARCACA", tpInteger, "in_nr_banda"},
        {"ID_LOTE_ECOTRACE", tpString, "in_nr_lote_abate"},
    });
    // Column and field names do not always correspond: forn_nfs fills v_forn_nfes, and
    // id_escala_abate fills v_nr_escala_abate.
    MapaLoteFornecedor = MapByColumn("MapaLoteFornecedor", {
        {"data_abate", tpDate, "v_dt_abate"},
        {"st_forn_cpf_cnpj", tpString, "v_forn_cpf_cnpj"},
        {"st_forn_ie", tpString, "v_forn_ie"},
        {"forn_nfs", tpString, "v_forn_nfes"},
        {"nr_lote_abate", tpString, "v_nr_lote_abate"},
        {"nr_sequencial", tpInteger, "v_nr_sequencial"},
        {"nr_sequencial_final", tpInteger, "v_nr_sequencial_final"},
        {"id_escala_abate", tpInteger, "v_nr_escala_abate"},
    });
    // The date column here is dt_abate, not data_abate as in MapaCarcaca, so a row made for that
    // map does not fit this one.
    MapaCarcacaLado = MapByColumn("MapaCarcacaLado", {
        {"dt_abate", tpDate, "in_dt_abate"},
        {"nr_sequencial", tpInteger, "in_nr_sequencial"},
        {"nr_lote_abate", tpString, "in_nr_lote_abate"},
        {"nr_lado", tpInteger, "in_nr_lado"},
    });
    // clang-format on
}

// A map added to the builder must be listed here too, or it outlives the unload step. Once the
// first map is cleared, BuildTraceabilityMaps can build the set again.
void FreeTraceabilityMaps()
{
    // reset() clears the variable, then releases the list and its entries
    for (auto *map : {&MapaLoteAbate, &MapaNotaProdutor, &MapaCarcaca, &MapaCarcacaPesoLote, &MapaCarcacaPeso,
                      &MapaCarcacaLote, &MapaLoteFornecedor, &MapaCarcacaLado})
        map->reset();
}
