// The invoice, transport-document and cargo-manifest endpoints (WSNFe, WSCTe, WSMDFe) and the records the
// four endpoints of the platform share: each module registers its own class for every type it holds.
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"
#include "tests/support/SoapEntries.h"

#include <QSet>
#include <QTest>

namespace {

QString dc(const QString &clr) { return DotNet::DataContractNamespace(clr); }

// The modules whose records overlap. WSCargas takes part in the comparisons of shared types,
// though it has no row in modules_data.
const QStringList kPlatform{"WSCargas", "WSNFe", "WSCTe", "WSMDFe"};
const QString kEnum = QStringLiteral("Dominio.Enumeradores");
const QString kRuz = QStringLiteral("RUZ.WebService");

// One line per registry entry in the form name|options|flags, with the result last in the rows
// below. The interface must be registered, since the entry is dereferenced unchecked.
QStringList entries(const QString &interfaceName, const QString &op)
{
    return ParamEntryLines(InvRegistry().Interface(interfaceName)->Interface, op);
}

// The module argument is essential here: all four modules can register a class under the same
// namespace and XML name, and without it the lookup could not say whose class is meant.
const TMessageClass *cls(const QString &module, const QString &clr, const QString &xml)
{
    return RemClassRegistry().FindClass(dc(clr), xml, module);
}

// Requires that the field exists, as the index is used unchecked.
const TFieldDef &field(const TMessageClass *c, const QString &name) { return c->Field(c->FieldIndex(name)); }

QStringList fieldNames(const TMessageClass *c)
{
    QStringList names;
    for (int i = 0; i < c->FieldCount(); ++i)
        names << c->Field(i).Name;
    return names;
}

} // namespace

// The cases check the registries on three levels: exact totals per module, the entries and links
// of chosen operations and records, and finally agreement among modules. The last depends on each
// module having its own class object for a shared type, so classes are compared by pointer where
// identity matters and by field names where content does.
class TestSoapPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void modules_data();
    void modules();
    void parameterEntries_data();
    void parameterEntries();
    void valuePayload();
    void pageOfTransportDocuments();
    void transportDocumentsOfTwoNamespaces();
    void twoRecordsOfOneName_data();
    void twoRecordsOfOneName();
    void sharedTypesStandOncePerModule();
    void sharedTypeLookedUpInEachModule();
};

// Runs once before the cases and fills the registries that they read; cleanupTestCase undoes the
// two steps in reverse order.
void TestSoapPlatform::initTestCase()
{
    SoapRuntime::Initialize();
    ContractModules::Initialize();
}

void TestSoapPlatform::cleanupTestCase()
{
    ContractModules::Finalize();
    SoapRuntime::Finalize();
}

// Exact totals that change whenever a contract gains or loses an operation, a class or a type. The
// class total includes type and element classes alike.
void TestSoapPlatform::modules_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<int>("operations");
    QTest::addColumn<int>("classes");
    QTest::addColumn<int>("types");
    QTest::newRow("WSNFe") << "WSNFe"
                           << "INFe" << 34 << 174 << 80;
    QTest::newRow("WSCTe") << "WSCTe"
                           << "ICTe" << 42 << 238 << 111;
    QTest::newRow("WSMDFe") << "WSMDFe"
                            << "IMDFe" << 11 << 94 << 49;
}

void TestSoapPlatform::modules()
{
    QFETCH(QString, module);
    QFETCH(QString, interfaceName);
    QFETCH(int, operations);
    QFETCH(int, classes);
    QFETCH(int, types);
    const TInterfaceEntry *e = InvRegistry().Interface(interfaceName);
    QCOMPARE(e->Interface->Module, module);
    QCOMPARE(int(e->Interface->Operations.size()), operations);
    // As many method entries as operations, whereas the bindings of the Ravex contract have none.
    QCOMPARE(int(InvRegistry().MethodEntries(e->Interface).size()), operations);
    // For INFe this is the default service namespace followed by INFe/%operationName%, with the
    // placeholder still in place.
    QCOMPARE(*InvRegistry().DefaultSOAPAction(e->Interface),
             DotNet::DefaultServiceNamespace() + interfaceName + "/%operationName%");
    // A comparison yields a bool, which adds 1 for an entry of this module and 0 for one of
    // another.
    int c = 0, t = 0;
    for (const auto &entry : RemClassRegistry().Classes())
        c += entry.Class->Module() == module;
    for (const auto &entry : RemClassRegistry().Types())
        t += entry.Type->Module == module;
    QCOMPARE(c, classes);
    QCOMPARE(t, types);
    // StreamBody belongs to the message namespace and not to a data contract, and each of the
    // three modules registers it for itself.
    QVERIFY(RemClassRegistry().FindType(DotNet::MessageNamespace(), "StreamBody", module));
}

// An empty middle part, as in latitude||Nillable, means that the entry has no options but still
// exists because of its flag. Parameters that need neither options nor flags give no line.
void TestSoapPlatform::parameterEntries_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("expected");
    const QString ruz = "|[Namespace=\"" + dc(kRuz) + "\"]|Nillable";
    // The stream parameter has a namespace but no Nillable flag, hence the ending none.
    const QString stream = "|[Namespace=\"" + DotNet::MessageNamespace() + "\"]|none";
    const QString arrays = DotNet::SerializationArraysNamespace();
    QTest::newRow("NFe byte stream") << "INFe"
                                     << "EnviarArquivoXMLNFe"
                                     << QStringList{"arquivo" + stream, "EnviarArquivoXMLNFeResult" + ruz};
    QTest::newRow("CTe byte stream") << "ICTe"
                                     << "EnviarArquivoXMLCTe"
                                     << QStringList{"arquivo" + stream, "EnviarArquivoXMLCTeResult" + ruz};
    QTest::newRow("MDFe byte stream") << "IMDFe"
                                      << "EnviarArquivoXMLMDFe"
                                      << QStringList{"arquivo" + stream, "EnviarArquivoXMLMDFeResult" + ruz};
    QTest::newRow("nullable date") << "INFe"
                                   << "EnviarImagemCanhoto" << QStringList{"latitude||Nillable",
                                                                           "longitude||Nillable",
                                                                           "tokenImagem||Nillable",
                                                                           "dataEntregaNotaCliente||Nillable",
                                                                           "chaveNFe||Nillable",
                                                                           "cnpjCpfEmissor||Nillable",
                                                                           "EnviarImagemCanhotoResult" + ruz};
    // Lists of text have the namespace of the serialization arrays and the item name string, since
    // they are lists of a built-in type and not of a contract's record.
    QTest::newRow("plain decimal and lists of text")
        << "INFe"
        << "EnvioNFeColeta"
        << QStringList{"numeroOS||Nillable", "numeroContainer||Nillable",
                       "listaLacres|[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]|Nillable",
                       "listaChaves|[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]|Nillable",
                       "EnvioNFeColetaResult" + ruz};
    // An enumeration parameter needs its namespace but is not nillable, so it ends in none where
    // records end in Nillable.
    QTest::newRow("document kind wanted")
        << "ICTe"
        << "BuscarCTesPorCarga"
        << QStringList{"tipoDocumentoRetorno|[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores") +
                           "\"]|none",
                       "BuscarCTesPorCargaResult" + ruz};
    QTest::newRow("plain decimals get none")
        << "ICTe"
        << "QuitarTituloCTe"
        << QStringList{"dataPagamento||Nillable", "observacao||Nillable", "QuitarTituloCTeResult" + ruz};
    // The item name CTe occurs in two namespaces of this module; the one expected here is that of
    // Embarcador.
    QTest::newRow("list of CTe of Embarcador")
        << "ICTe"
        << "IntegrarDadosCTesAnteriores"
        << QStringList{"protocolo|[Namespace=\"" + dc("Dominio.ObjetosDeValor.WebService.Carga") + "\"]|Nillable",
                       "Ctes|[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.CTe") +
                           "\", ArrayItemName=\"CTe\"]|Nillable",
                       "IntegrarDadosCTesAnterioresResult" + ruz};
    QTest::newRow("enumeration and plain date")
        << "IMDFe"
        << "AtualizarSituacaoMDFeAquaviario"
        << QStringList{"chaveMDFe||Nillable", "statusMDFe|[Namespace=\"" + dc(kEnum) + "\"]|none",
                       "protocolo||Nillable", "mensagemRetornoSefaz||Nillable",
                       "motivo||Nillable",    "AtualizarSituacaoMDFeAquaviarioResult" + ruz};
}

void TestSoapPlatform::parameterEntries()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, op);
    QFETCH(QStringList, expected);
    QCOMPARE(entries(interfaceName, op), expected);
}

// A wrapper whose payload is a value and not a record: Objeto refers to an enumeration through
// Type.Type, with no record class involved, and is optional without being nillable.
void TestSoapPlatform::valuePayload()
{
    const TMessageClass *w = cls("WSMDFe", kRuz, "RetornoOfStatusMDFeCgwIm_SdB");
    QCOMPARE(w->Name(), QStringLiteral("RetornoOfStatusMDFeCgwIm_SdB2"));
    const TFieldDef &objeto = field(w, "Objeto");
    QCOMPARE(objeto.Flags, XSFlag::Optional);
    QCOMPARE(objeto.Type.Kind, TXSKind::Enumeration);
    QCOMPARE(objeto.Type.Type->Namespace, dc(kEnum));
    QCOMPARE(objeto.Type.Type->Values.size(), 13);
    // Enumerations are held per module just as classes are, so the field must refer to the one
    // that WSMDFe registered.
    QCOMPARE(objeto.Type.Type->Module, QStringLiteral("WSMDFe"));
}

// Follows the links from the wrapper through Objeto to the page, and from its Itens to the record
// listed there.
void TestSoapPlatform::pageOfTransportDocuments()
{
    const TMessageClass *w = cls("WSCTe", kRuz, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU");
    const TMessageClass *page = field(w, "Objeto").Type.Class;
    QCOMPARE(page->Name(), QStringLiteral("PaginacaoOfCTepIzbOyUQ2"));
    QCOMPARE(fieldNames(page), (QStringList{"Itens", "NumeroTotalDeRegistro"}));
    const TFieldDef &itens = field(page, "Itens");
    QVERIFY(itens.Type.List);
    // Must be the CTe of the WebService namespace; the Embarcador one has the same XML name but
    // other fields.
    QCOMPARE(itens.Type.Class, cls("WSCTe", "Dominio.ObjetosDeValor.WebService.CTe", "CTe"));
    QCOMPARE(RemClassRegistry().ExternalPropOptions(page, "Itens"), QStringLiteral("[ArrayItemName=\"CTe\"]"));
    QCOMPARE(field(page, "NumeroTotalDeRegistro").Flags, XSFlag::Optional);
}

void TestSoapPlatform::transportDocumentsOfTwoNamespaces()
{
    const TMessageClass *embarcador = cls("WSCTe", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe");
    const TMessageClass *webService = cls("WSCTe", "Dominio.ObjetosDeValor.WebService.CTe", "CTe");
    // Two type classes share the XML name CTe, so the numbers go beyond 2. The number says nothing
    // about the role: CTe2 is derived from CTe4, as the check below shows.
    QCOMPARE(embarcador->Name(), QStringLiteral("CTe3"));
    QCOMPARE(webService->Name(), QStringLiteral("CTe4"));
    QVERIFY(fieldNames(embarcador) != fieldNames(webService));
    QCOMPARE(RemClassRegistry().ClassByName("WSCTe", "CTe2")->Base(), webService);
    const TOperationDef *enviar = nullptr;
    // The reference keeps the address valid after the loop, as it is that of the interface's own
    // operation. EnviarCTe must exist, because the pointer is dereferenced without a check.
    for (const TOperationDef &op : InvRegistry().Interface("ICTe")->Interface->Operations)
        if (op.Name == QLatin1String("EnviarCTe"))
            enviar = &op;
    // Within one module the operation's parameter uses the Embarcador record and the field of
    // Titulo the WebService one, so a link by XML name alone would confuse them.
    QCOMPARE(enviar->Params.at(0).Type.Class, embarcador);
    const TMessageClass *titulo = cls("WSCTe", "Dominio.ObjetosDeValor.WebService.CTe", "Titulo");
    QCOMPARE(field(titulo, "CTe").Type.Class, webService);
}

// Each row names one XML name that a single module holds in two namespaces, with different fields
// in each.
void TestSoapPlatform::twoRecordsOfOneName_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("firstClr");
    QTest::addColumn<QString>("secondClr");
    QTest::newRow("Empresa in WSMDFe") << "WSMDFe"
                                       << "Empresa"
                                       << "Dominio.ObjetosDeValor"
                                       << "Dominio.ObjetosDeValor.Embarcador.Pessoas";
    QTest::newRow("NotaFiscal in WSNFe") << "WSNFe"
                                         << "NotaFiscal"
                                         << "Dominio.ObjetosDeValor.Embarcador.NFe"
                                         << "Dominio.ObjetosDeValor.WebService.Carga";
    QTest::newRow("CentroResultado in WSCTe") << "WSCTe"
                                              << "CentroResultado"
                                              << "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"
                                              << "Dominio.ObjetosDeValor.Embarcador.Financeiro";
}

void TestSoapPlatform::twoRecordsOfOneName()
{
    QFETCH(QString, module);
    QFETCH(QString, xml);
    QFETCH(QString, firstClr);
    QFETCH(QString, secondClr);
    const TMessageClass *first = cls(module, firstClr, xml);
    const TMessageClass *second = cls(module, secondClr, xml);
    // The null check stands first because the next line dereferences both pointers.
    QVERIFY(first && second && first != second);
    // The XML names are equal, so the class names must differ for a lookup by module and class
    // name to be unambiguous.
    QVERIFY(first->Name() != second->Name());
    QVERIFY(fieldNames(first) != fieldNames(second));
}

void TestSoapPlatform::sharedTypesStandOncePerModule()
{
    // type classes of the same namespace and XML name, per module that holds one
    QHash<QString, QSet<QString>> holders;
    // The field names last seen for each type, against which the next module's class is compared.
    QHash<QString, QStringList> fields;
    for (const auto &e : RemClassRegistry().Classes()) {
        // Element classes are left out because they share namespace and XML name with their type
        // class; with them the duplicate check below would fail for each such pair.
        if (!kPlatform.contains(e.Class->Module()) || e.Class->ClassRole() != TMessageClass::Role::Type)
            continue;
        // A namespace URI contains no space, so the joined key cannot be ambiguous.
        const QString key = e.Namespace + ' ' + e.XmlName();
        // A module may register a type class only once per namespace and XML name; the check has
        // to come before the insertion.
        QVERIFY2(!holders[key].contains(e.Class->Module()), qPrintable(key));
        holders[key].insert(e.Class->Module());
        if (fields.contains(key))
            QCOMPARE(fieldNames(e.Class), fields.value(key)); // the same fields in every module
        fields.insert(key, fieldNames(e.Class));
    }
    int shared = 0, inFour = 0;
    for (const QSet<QString> &modules : std::as_const(holders)) {
        // The totals overlap: a type held by all four modules counts in shared and in inFour, so
        // the 35 are part of the 113.
        shared += modules.size() >= 2;
        inFour += modules.size() == 4;
    }
    QCOMPARE(shared, 113);
    QCOMPARE(inFour, 35);
}

void TestSoapPlatform::sharedTypeLookedUpInEachModule()
{
    const QString ns = dc("Dominio.ObjetosDeValor.Embarcador.Carga");
    // Collects addresses, so four modules returning one and the same class would leave a size of 1
    // instead of 4.
    QSet<const TMessageClass *> seen;
    for (const QString &module : kPlatform) {
        const TMessageClass *anexo = RemClassRegistry().FindClass(ns, "Anexo", module);
        QVERIFY(anexo);
        QCOMPARE(anexo->Module(), module);
        QCOMPARE(anexo->ClassRole(), TMessageClass::Role::Type);
        QCOMPARE(fieldNames(anexo), (QStringList{"Arquivo", "Extensao", "Nome"}));
        seen.insert(anexo);
        // a field refers to its own module's class
        const TMessageClass *veiculo =
            RemClassRegistry().FindClass(dc("Dominio.ObjetosDeValor.Embarcador.Frota"), "Veiculo", module);
        // Were Veiculo linked to another module's Anexo, the field names would still agree; only
        // the pointer comparison reveals it.
        QCOMPARE(field(veiculo, "Anexos").Type.Class, anexo);
    }
    QCOMPARE(seen.size(), 4);
    // Four modules with two classes each make 8. This lookup is not limited to a module, so a
    // further module registering the same type would raise the number.
    QCOMPARE(RemClassRegistry().ClassEntries(ns, "Anexo").size(), size_t(8)); // type and element class in each
}

// Like the other test programs, this one is a separate executable with its own main.
QTEST_GUILESS_MAIN(TestSoapPlatform)
#include "test_soap_platform.moc"
