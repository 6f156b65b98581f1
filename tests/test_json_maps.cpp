// The bank-slip and traceability field maps: their entries, lookups by key, and their life from the
// library's load to its unload.
#include "json/BankSlipMaps.h"
#include "json/JSONValue.h"
#include "json/TraceabilityMaps.h"
#include "library/Library.h"
#include "tests/support/DemoDb.h"

#include <QTest>

namespace {

struct NamedMap {
    const char *name;
    std::unique_ptr<TJSONMap> *map;
};

// Every map in the order the library builds them.
const std::vector<NamedMap> &allMaps()
{
    static const std::vector<NamedMap> maps{
        {"MapaBoletoTitulo", &MapaBoletoTitulo}, {"MapaBoletoImpressao", &MapaBoletoImpressao},
        {"MapaBoletoCedente", &MapaBoletoCedente}, {"MapaBoletoConta", &MapaBoletoConta},
        {"MapaBoletoConvenio", &MapaBoletoConvenio}, {"MapaLoteAbate", &MapaLoteAbate},
        {"MapaNotaProdutor", &MapaNotaProdutor}, {"MapaCarcaca", &MapaCarcaca},
        {"MapaCarcacaPesoLote", &MapaCarcacaPesoLote}, {"MapaCarcacaPeso", &MapaCarcacaPeso},
        {"MapaCarcacaLote", &MapaCarcacaLote}, {"MapaLoteFornecedor", &MapaLoteFornecedor},
        {"MapaCarcacaLado", &MapaCarcacaLado}};
    return maps;
}

const TJSONMap &mapNamed(const QString &name)
{
    for (const NamedMap &m : allMaps())
        if (name == QLatin1String(m.name) && *m.map)
            return **m.map;
    throw std::runtime_error("no map " + name.toStdString());
}

QString unmark(const QString &text)
{
    if (text == QLatin1String("(empty)"))
        return QString();
    return text == QLatin1String("(blank)") ? QStringLiteral(" ") : text;
}

} // namespace

class TestJsonMaps : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_library = std::make_unique<LoadedLibrary>(); }
    void cleanupTestCase() { m_library.reset(); }

    void thirteenMaps();
    void entries_data();
    void entries();
    void emptyKeyFindsFirstOnly();
    void blankKeysReachedByWalking();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void buildingTwiceKeepsTheMaps();
    void unloadReleasesEverything();

private:
    std::unique_ptr<LoadedLibrary> m_library;
};

void TestJsonMaps::thirteenMaps()
{
    int entries = 0;
    for (const NamedMap &m : allMaps()) {
        QVERIFY2(*m.map, m.name);
        QCOMPARE((*m.map)->Name(), QLatin1String(m.name));
        entries += (*m.map)->Count();
    }
    QCOMPARE(entries, 182);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 182);
    QCOMPARE(TJSONMap::LiveCount(), 13);
}

// One line an entry: "COLUMN | kind | API name" where the key is the column, or "KEY | kind" where
// the key alone names the field; (empty) and (blank) stand for "" and " ".
void TestJsonMaps::entries_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("MapaBoletoTitulo") << QStringList{
        "LOCAL_PAGAMENTO | tpString | TituloLocalPagamento", "CONTA_CORRENTE_DEFAULT | tpString | CedenteContaNumero",
        "DIGITO_CONTA_CORRENTE_DEFAULT | tpString | CedenteContaNumeroDV", "ID_ESPECIE_COBRANCA | tpString | CedenteConvenioNumero",
        "CODIGO_BANCO | tpString | CedenteContaCodigoBanco", "CNPJ_CLIENTE | tpString | SacadoCPFCNPJ",
        "EMAIL_FINANCEIRO | tpString | SacadoEmail", "ENDERECO_NUMERO_PLUGBOLETO | tpString | SacadoEnderecoNumero",
        "BAIRRO | tpString | SacadoEnderecoBairro", "CEP | tpString | SacadoEnderecoCep",
        "CIDADE | tpString | SacadoEnderecoCidade", "COMPLEMENTO_CEDENTE | tpString | SacadoEnderecoComplemento",
        "ENDERECO | tpString | SacadoEnderecoLogradouro", "SacadoEnderecoPais | tpString | SacadoEnderecoPais",
        "UF | tpString | SacadoEnderecoUf", "NOME_CLIENTE | tpString | SacadoNome",
        "SacadoTelefone | tpString | SacadoTelefone", "SacadoCelular | tpString | SacadoCelular",
        "DATA_EMISSAO | tpString | TituloDataEmissao", "DATA_VENCIMENTO | tpString | TituloDataVencimento",
        "NUMERO_TITULO_BANCO | tpString | TituloNossoNumero", "NUMERO_TITULO | tpString | TituloNumeroDocumento",
        "VALOR | tpMoney | TituloValor", "ACEITE_COBRANCA | tpString | TituloAceite",
        "TituloDocEspecie | tpString | TituloDocEspecie", "(empty) | tpString | TituloCodDesconto",
        "DATA_DESCONTO | tpString | TituloDataDesconto", "DESCONTO | tpString | TituloValorDescontoTaxa",
        "(empty) | tpString | TituloCodDesconto2", "(empty) | tpString | TituloDataDesconto2",
        "(empty) | tpString | TituloValorDescontoTaxa2", "(empty) | tpString | TituloCodigoJuros",
        "(empty) | tpString | TituloDataJuros", "(empty) | tpString | TituloValorJuros",
        "TituloCodigoMulta | tpString | TituloCodigoMulta", "TituloDataMulta | tpString | TituloDataMulta",
        "MULTA | tpString | TituloValorMultaTaxa", "TituloCodProtesto | tpString | TituloCodProtesto",
        "DIAS_PROTESTO | tpString | TituloPrazoProtesto", "(empty) | tpString | TituloCodBaixaDevolucao",
        "(empty) | tpString | TituloPrazoBaixa", "(empty) | tpString | TituloSacadorAvalista",
        "(empty) | tpString | TituloSacadorAvalistaEndereco", "(empty) | tpString | TituloSacadorAvalistaCidade",
        "(empty) | tpString | TituloSacadorAvalistaCEP", "(empty) | tpString | TituloSacadorAvalistaUF",
        "(empty) | tpString | TituloInscricaoSacadorAvalista", "(empty) | tpString | TituloEmissaoBoleto",
        "(empty) | tpString | TituloCategoria", "(empty) | tpString | TituloPostagemBoleto",
        "(empty) | tpString | TituloCodEmissaoBloqueto", "(empty) | tpString | TituloOutrosAcrescimos",
        "(empty) | tpString | TituloInformacoesAdicionais", "(empty) | tpString | TituloInstrucoes",
        "(empty) | tpString | TituloParcela", "(empty) | tpString | TituloVariacaoCarteira",
        "(empty) | tpString | TituloCodigoReferencia", "(empty) | tpString | TituloTipoCobranca"};
    QTest::newRow("MapaBoletoImpressao") << QStringList{"TIPO_IMPRESSAO_PLUGBOLETO | tpInteger | TipoImpressao"};
    QTest::newRow("MapaBoletoCedente") << QStringList{
        "CedenteRazaoSocial | tpString", "CedenteNomeFantasia | tpString", "CedenteCPFCNPJ | tpString",
        "CedenteEnderecoLogradouro | tpString", "CedenteEnderecoNumero | tpString", "CedenteEnderecoComplemento | tpString",
        "CedenteEnderecoBairro | tpString", "CedenteEnderecoCEP | tpString", "CedenteEnderecoCidadeIBGE | tpString",
        "CedenteTelefone | tpString", "CedenteEmail | tpString"};
    QTest::newRow("MapaBoletoConta") << QStringList{
        "ContaCodigoBanco | tpString", "ContaAgencia | tpString", "ContaAgenciaDV | tpString", "ContaNumero | tpString",
        "ContaNumeroDV | tpString", "ContaTipo | tpString", "ContaCodigoBeneficiario | tpString",
        "ContaCodigoEmpresa | tpString", "ContaValidacaoAtiva | tpBoolean", "ContaImpressaoAtualizada | tpBoolean"};
    QTest::newRow("MapaBoletoConvenio") << QStringList{
        "ConvenioNumero | tpString", "ConvenioDescricao | tpString", "ConvenioCarteira | tpString",
        "ConvenioEspecie | tpString", "ConvenioPadraoCNAB | tpString", "ConvenioReiniciarDiariamente | tpBoolean",
        "ConvenioNumeroRemessa | tpString", "ConvenioUtilizaVan | tpBoolean", "Conta | tpInteger",
        "ConvenioDensidaDeRemessa | tpInteger", "ConvenioApiId | tpString", "ConvenioApiKey | tpString",
        "ConvenioApiSecret | tpString", "ConvenioEstacao | tpString", "ConvenioNossoNumeroBanco | tpBoolean"};
    QTest::newRow("MapaLoteAbate") << QStringList{
        "NUMERO_ORDEM_PRODUCAO | tpString | nr_op", "DATA_ABATE | tpDate | dt_abate",
        "CNPJ_FRIGORIFICO | tpString | cnpj_emp_destino", "PROPRIEDADE_RURAL | tpString | faz_nome",
        "NUMERO_CAR | tpString | faz_num_car", "INCRA | tpString | faz_num_incra",
        "(blank) | tpString | faz_num_lar_lau", "(blank) | tpString | faz_num_licenca_ambiental",
        "(blank) | tpString | faz_num_licenca_operacao", "NIRF | tpString | faz_num_nirf",
        "(blank) | tpString | faz_num_sisbov", "PROPRIEDADE_ENDERECO | tpString | faz_endereco",
        "PROPRIEDADE_CIDADE | tpString | faz_cidade", "PROPRIEDADE_ESTADO | tpString | faz_estado",
        "PROPRIEDADE_CEP | tpString | faz_cep", "ID_LOTE_ECOTRACE | tpString | nr_lote_abate",
        "SEQUENCIA | tpString | nr_escala_abate", "SEQUENCIA_INICIAL_LOTE | tpString | nr_seq_abate",
        "CURRAIS | tpString | nr_currais", "SIGLA | tpString | mercado", "QUANTIDADE | tpInteger | qtde",
        "ESPECIE | tpString | tipo_animal", "GTAS | tpString | gtas", "NOME_PRODUTOR | tpString | prod_nome_razaosocial",
        "CNPJ_PROPRIEDADE | tpString | prod_cpf_cnpj", "INSCRICAO_PRODUTOR | tpString | prod_num_ie",
        "NUMERO_RG | tpString | prod_rg", "RG_ORGAO_EMISSOR | tpString | prod_rg_orgaoemissor",
        "DATA_NASCIMENTO_FORNECEDOR | tpDate | prod_dt_nascimento", "ENDERECO | tpString | prod_endereco",
        "CIDADE | tpString | prod_cidade", "UF | tpString | prod_estado", "CEP | tpString | prod_cep",
        "E_MAIL | tpString | prod_email", "(blank) | tpDate | dt_alteracao_escala",
        "NUMERO_MONITORAMENTO_TAC | tpString | id_monitoramento"};
    QTest::newRow("MapaNotaProdutor") << QStringList{
        "CHAVE_ACESSO | tpString | chave", "NUMERO_NOTA_FISCAL_PRODUTOR | tpString | numero", "SERIE | tpString | serie"};
    QTest::newRow("MapaCarcaca") << QStringList{
        "id_acabamento | tpInteger | in_id_acabamento", "id_conformacao | tpInteger | in_id_conformacao",
        "id_contusao | tpInteger | in_flag_contusao", "data_abate | tpDate | in_dt_abate",
        "id_destino_abate | tpInteger | in_id_destino_abate", "id_destino_mercado | tpNumeric | in_id_destino_mercado",
        "st_genero_animal | tpString | in_st_genero_animal", "st_forn_cpf_cnpj | tpString | in_st_forn_cpf_cnpj",
        "id_escala_abate | tpInteger | in_nr_escala_abate", "id_empresa_abate | tpString | in_id_empresa_abate",
        "st_forn_ie | tpString | in_st_forn_ie", "id_status_integracao | tpInteger | in_id_status_integracao",
        "nr_banda | tpInteger | in_nr_banda", "id_maturidade | tpInteger | in_id_maturidade",
        "nr_lote_abate | tpString | in_nr_lote_abate", "id_raca | tpInteger | in_id_raca",
        "nr_sequencial | tpInteger | in_nr_sequencial", "nr_sequencial_final | tpInteger | in_nr_sequencial_final",
        "st_sisbov | tpString | in_st_sisbov", "st_chip | tpString | in_st_chip", "peso | tpNumeric | in_peso",
        "in_dif | tpString | in_dif", "cod_barra_ind | tpString | in_cod_barra_ind"};
    QTest::newRow("MapaCarcacaPesoLote") << QStringList{
        "DATA_ABATE | tpDate | in_dt_abate", "SEQUENCIA | tpInteger | in_nr_sequencial", "CARCACA | tpInteger | in_nr_banda",
        "PESO | tpNumeric | in_peso", "ID_LOTE_ECOTRACE | tpString | in_nr_lote_abate"};
    QTest::newRow("MapaCarcacaPeso") << QStringList{
        "DATA_ABATE | tpDate | in_dt_abate", "SEQUENCIA | tpInteger | in_nr_sequencial", "CARCACA | tpInteger | in_nr_banda",
        "PESO | tpNumeric | in_peso"};
    QTest::newRow("MapaCarcacaLote") << QStringList{
        "DATA_ABATE | tpDate | in_dt_abate", "SEQUENCIA | tpInteger | in_nr_sequencial", "CARCACA | tpInteger | in_nr_banda",
        "ID_LOTE_ECOTRACE | tpString | in_nr_lote_abate"};
    QTest::newRow("MapaLoteFornecedor") << QStringList{
        "data_abate | tpDate | v_dt_abate", "st_forn_cpf_cnpj | tpString | v_forn_cpf_cnpj", "st_forn_ie | tpString | v_forn_ie",
        "forn_nfs | tpString | v_forn_nfes", "nr_lote_abate | tpString | v_nr_lote_abate",
        "nr_sequencial | tpInteger | v_nr_sequencial", "nr_sequencial_final | tpInteger | v_nr_sequencial_final",
        "id_escala_abate | tpInteger | v_nr_escala_abate"};
    QTest::newRow("MapaCarcacaLado") << QStringList{
        "dt_abate | tpDate | in_dt_abate", "nr_sequencial | tpInteger | in_nr_sequencial",
        "nr_lote_abate | tpString | in_nr_lote_abate", "nr_lado | tpInteger | in_nr_lado"};
}

void TestJsonMaps::entries()
{
    QFETCH(QStringList, lines);
    const TJSONMap &map = mapNamed(QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(map.Count(), lines.size());
    for (int i = 0; i < map.Count(); ++i) {
        const QStringList parts = lines[i].split(QLatin1Char('|'));
        const bool keyOnly = parts.size() == 2;
        const QString key = unmark(parts[0].trimmed());
        const TDeDadosParaJSON &entry = map.Objects(i);
        const QString at = QStringLiteral("entry %1: %2").arg(i + 1).arg(lines[i]);
        QVERIFY2(map.Strings(i) == key, qPrintable(at));
        QVERIFY2(entry.NomeColunaDataSet() == (keyOnly ? QString() : key), qPrintable(at));
        QVERIFY2(entry.NomeColunaAPI() == (keyOnly ? QString() : parts[2].trimmed()), qPrintable(at));
        QVERIFY2(KindName(entry.TipoDoCampoJSON()) == parts[1].trimmed(), qPrintable(at));
    }
}

void TestJsonMaps::emptyKeyFindsFirstOnly()
{
    const TJSONMap &map = *MapaBoletoTitulo;
    QCOMPARE(map.IndexOf(QString()), 25);
    QCOMPARE(map.Find(QString())->NomeColunaAPI(), QStringLiteral("TituloCodDesconto"));
    int empty = 0;
    for (int i = 0; i < map.Count(); ++i)
        empty += map.Strings(i).isEmpty();
    QCOMPARE(empty, 26);
    QCOMPARE(map.IndexOf(QStringLiteral(" ")), -1);
}

void TestJsonMaps::blankKeysReachedByWalking()
{
    const TJSONMap &map = *MapaLoteAbate;
    QStringList walked;
    for (int i = 0; i < map.Count(); ++i)
        if (map.Strings(i) == QLatin1String(" "))
            walked << map.Objects(i).NomeColunaAPI();
    QCOMPARE(walked, (QStringList{"faz_num_lar_lau", "faz_num_licenca_ambiental", "faz_num_licenca_operacao",
                                  "faz_num_sisbov", "dt_alteracao_escala"}));
    // a lookup reaches the first of them and no other
    QCOMPARE(map.Find(QStringLiteral(" "))->NomeColunaAPI(), QStringLiteral("faz_num_lar_lau"));
    QCOMPARE(map.IndexOf(QString()), -1);
}

void TestJsonMaps::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("apiName");
    QTest::newRow("as spelled") << "MapaCarcaca" << "data_abate" << 3 << "in_dt_abate";
    QTest::newRow("capitals") << "MapaCarcaca" << "DATA_ABATE" << 3 << "in_dt_abate";
    QTest::newRow("mixed") << "MapaCarcaca" << "Data_Abate" << 3 << "in_dt_abate";
    QTest::newRow("capital key, small letters") << "MapaCarcacaPeso" << "peso" << 3 << "in_peso";
    QTest::newRow("absent") << "MapaCarcaca" << "peso_vivo" << -1 << QString();
    QTest::newRow("no trimming") << "MapaCarcaca" << " peso" << -1 << QString();
}

void TestJsonMaps::lookupIgnoresCase()
{
    QFETCH(QString, mapName);
    QFETCH(QString, key);
    QFETCH(int, index);
    QFETCH(QString, apiName);
    const TJSONMap &map = mapNamed(mapName);
    QCOMPARE(map.IndexOf(key), index);
    const TDeDadosParaJSON *entry = map.Find(key);
    QCOMPARE(entry ? entry->NomeColunaAPI() : QString(), apiName);
}

void TestJsonMaps::buildingTwiceKeepsTheMaps()
{
    const TJSONMap *titulo = MapaBoletoTitulo.get();
    const TJSONMap *carcaca = MapaCarcaca.get();
    BuildBankSlipMaps();
    BuildTraceabilityMaps();
    QCOMPARE(MapaBoletoTitulo.get(), titulo);
    QCOMPARE(MapaCarcaca.get(), carcaca);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 182);
}

void TestJsonMaps::unloadReleasesEverything()
{
    m_library.reset();
    QCOMPARE(Library_State(), LibraryState::Unloaded);
    for (const NamedMap &m : allMaps())
        QVERIFY2(!*m.map, m.name);
    QCOMPARE(TJSONMap::LiveCount(), 0);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 0);
    // a later load builds them again
    m_library = std::make_unique<LoadedLibrary>();
    QCOMPARE(TJSONMap::LiveCount(), 13);
    QCOMPARE(TDeDadosParaJSON::LiveCount(), 182);
}

QTEST_MAIN(TestJsonMaps)
#include "test_json_maps.moc"
