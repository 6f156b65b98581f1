/*
 * Fills and releases five library-wide field maps, each from a fixed table of entries. The first
 * two come from MapByColumn, so an entry is keyed by the dataset column that supplies its value;
 * the other three come from MapByKey, whose entries carry no column and are keyed by the JSON
 * field name itself. The build looks only at the first map to decide whether there is work to do,
 * and the release clears all five, so the two functions can alternate. Neither takes a lock, so
 * their calls must not overlap with each other or with a reader of the maps.
 */
#include "json/BankSlipMaps.h"

// Null before BuildBankSlipMaps and again after FreeBankSlipMaps, so the five pointers may be
// dereferenced only between those two calls.
std::unique_ptr<TJSONMap> MapaBoletoTitulo;
std::unique_ptr<TJSONMap> MapaBoletoImpressao;
std::unique_ptr<TJSONMap> MapaBoletoCedente;
std::unique_ptr<TJSONMap> MapaBoletoConta;
std::unique_ptr<TJSONMap> MapaBoletoConvenio;

// A row such as {"VALOR", tpMoney, "TituloValor"} makes RowToJSON read column VALOR, round it to
// cents and write it as TituloValor. Rows are converted in table order, which decides the field an
// error names first when several are bad. No two rows of a map may share a JSON field name,
// because RowToJSON refuses the second.
void BuildBankSlipMaps()
{
    // The first map stands for all five. A repeated call keeps the existing maps, so references to
    // their entries stay valid.
    if (MapaBoletoTitulo)
        return;
    using enum TJSONTipoCampo;
    // The maps as tables, one entry a line.
    // clang-format off
    // The fields with an empty column are filled by the caller; the empty key finds only the first.
    MapaBoletoTitulo = MapByColumn("MapaBoletoTitulo", {
        {"LOCAL_PAGAMENTO", tpString, "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", tpString, "CedenteConvenioNumero"},
        {"CODIGO_BANCO", tpString, "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", tpString, "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", tpString, "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", tpString, "SacadoEnderecoNumero"},
        {"BAIRRO", tpString, "SacadoEnderecoBairro"},
        {"CEP", tpString, "SacadoEnderecoCep"},
        {"CIDADE", tpString, "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", tpString, "SacadoEnderecoComplemento"},
        {"ENDERECO", tpString, "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", tpString, "SacadoEnderecoPais"},
        {"UF", tpString, "SacadoEnderecoUf"},
        {"NOME_CLIENTE", tpString, "SacadoNome"},
        {"SacadoTelefone", tpString, "SacadoTelefone"},
        {"SacadoCelular", tpString, "SacadoCelular"},
        {"DATA_EMISSAO", tpString, "TituloDataEmissao"},
        {"DATA_VENCIMENTO", tpString, "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", tpString, "TituloNossoNumero"},
        {"NUMERO_TITULO", tpString, "TituloNumeroDocumento"},
        {"VALOR", tpMoney, "TituloValor"},
        {"ACEITE_COBRANCA", tpString, "TituloAceite"},
        {"TituloDocEspecie", tpString, "TituloDocEspecie"},
        {"", tpString, "TituloCodDesconto"},
        {"DATA_DESCONTO", tpString, "TituloDataDesconto"},
        {"DESCONTO", tpString, "TituloValorDescontoTaxa"},
        {"", tpString, "TituloCodDesconto2"},
        {"", tpString, "TituloDataDesconto2"},
        {"", tpString, "TituloValorDescontoTaxa2"},
        {"", tpString, "TituloCodigoJuros"},
        {"", tpString, "TituloDataJuros"},
        {"", tpString, "TituloValorJuros"},
        {"TituloCodigoMulta", tpString, "TituloCodigoMulta"},
        {"TituloDataMulta", tpString, "TituloDataMulta"},
        {"MULTA", tpString, "TituloValorMultaTaxa"},
        {"TituloCodProtesto", tpString, "TituloCodProtesto"},
        {"DIAS_PROTESTO", tpString, "TituloPrazoProtesto"},
        {"", tpString, "TituloCodBaixaDevolucao"},
        {"", tpString, "TituloPrazoBaixa"},
        {"", tpString, "TituloSacadorAvalista"},
        {"", tpString, "TituloSacadorAvalistaEndereco"},
        {"", tpString, "TituloSacadorAvalistaCidade"},
        {"", tpString, "TituloSacadorAvalistaCEP"},
        {"", tpString, "TituloSacadorAvalistaUF"},
        {"", tpString, "TituloInscricaoSacadorAvalista"},
        {"", tpString, "TituloEmissaoBoleto"},
        {"", tpString, "TituloCategoria"},
        {"", tpString, "TituloPostagemBoleto"},
        {"", tpString, "TituloCodEmissaoBloqueto"},
        {"", tpString, "TituloOutrosAcrescimos"},
        {"", tpString, "TituloInformacoesAdicionais"},
        {"", tpString, "TituloInstrucoes"},
        {"", tpString, "TituloParcela"},
        {"", tpString, "TituloVariacaoCarteira"},
        {"", tpString, "TituloCodigoReferencia"},
        {"", tpString, "TituloTipoCobranca"},
    });
    // The whole-number kind writes a column holding the text "2" as 2 and refuses 2.5.
    MapaBoletoImpressao = MapByColumn("MapaBoletoImpressao", {
        {"TIPO_IMPRESSAO_PLUGBOLETO", tpInteger, "TipoImpressao"},
    });
    // RowToJSON takes these values from its fixed argument and still writes the names not given
    // there: with only CedenteEmail supplied, the other ten fields are null.
    MapaBoletoCedente = MapByKey("MapaBoletoCedente", {
        {"CedenteRazaoSocial", tpString},
        {"CedenteNomeFantasia", tpString},
        {"CedenteCPFCNPJ", tpString},
        {"CedenteEnderecoLogradouro", tpString},
        {"CedenteEnderecoNumero", tpString},
        {"CedenteEnderecoComplemento", tpString},
        {"CedenteEnderecoBairro", tpString},
        {"CedenteEnderecoCEP", tpString},
        {"CedenteEnderecoCidadeIBGE", tpString},
        {"CedenteTelefone", tpString},
        {"CedenteEmail", tpString},
    });
    // ContaAgencia and ContaNumero are text, so leading zeros survive: the text "00123" stays
    // "00123". The two tpBoolean fields also take S or N, and a text such as "X" is refused.
    MapaBoletoConta = MapByKey("MapaBoletoConta", {
        {"ContaCodigoBanco", tpString},
        {"ContaAgencia", tpString},
        {"ContaAgenciaDV", tpString},
        {"ContaNumero", tpString},
        {"ContaNumeroDV", tpString},
        {"ContaTipo", tpString},
        {"ContaCodigoBeneficiario", tpString},
        {"ContaCodigoEmpresa", tpString},
        {"ContaValidacaoAtiva", tpBoolean},
        {"ContaImpressaoAtualizada", tpBoolean},
    });
    // The caller must pass these names in exactly this spelling and case, ConvenioDensidaDeRemessa
    // included, or RowToJSON refuses the fixed value. IsSecretName judges a field by its name
    // here, so renaming one can change whether error messages quote its value.
    MapaBoletoConvenio = MapByKey("MapaBoletoConvenio", {
        {"ConvenioNumero", tpString},
        {"ConvenioDescricao", tpString},
        {"ConvenioCarteira", tpString},
        {"ConvenioEspecie", tpString},
        {"ConvenioPadraoCNAB", tpString},
        {"ConvenioReiniciarDiariamente", tpBoolean},
        {"ConvenioNumeroRemessa", tpString},
        {"ConvenioUtilizaVan", tpBoolean},
        {"Conta", tpInteger},
        {"ConvenioDensidaDeRemessa", tpInteger},
        {"ConvenioApiId", tpString},
        {"ConvenioApiKey", tpString},
        {"ConvenioApiSecret", tpString},
        {"ConvenioEstacao", tpString},
        {"ConvenioNossoNumeroBanco", tpBoolean},
    });
    // clang-format on
}

// Also works when the maps were never built, since resetting an empty pointer does nothing.
// Entries obtained earlier through Find or Objects dangle afterwards, so no reader may hold one
// across this call.
void FreeBankSlipMaps()
{
    // reset() clears the variable, then releases the list and its entries
    for (auto *map :
         {&MapaBoletoTitulo, &MapaBoletoImpressao, &MapaBoletoCedente, &MapaBoletoConta, &MapaBoletoConvenio})
        map->reset();
}
