// The trip risk-management contract (ApisulLog: data contracts derived from one another) and the logistics
// integration contract (WSIntegracaoRavex: one service in SOAP, GET and POST bindings).
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"
#include "tests/support/SoapEntries.h"

#include <QTest>

namespace {

// The lookups and the expected strings both go through this mapping, so an error in the mapping
// itself would cancel out and not show up here.
QString dc(const QString &clr) { return DotNet::DataContractNamespace(clr); }

const QString kModelo = QStringLiteral("ApisulLog.Integracao.Modelo");
const QString kRavex = QStringLiteral("http://ravex.example/ws");

// Dereferences the registry entry at once, so the name must be that of a registered interface.
// That holds between initTestCase and cleanupTestCase.
const TInterfaceDef *intf(const QString &name) { return InvRegistry().Interface(name)->Interface; }

// Scans the interface's operations and returns the first one of that name, or nullptr. Callers use
// the null result to prove that a binding lacks an operation, and check or assume a hit before
// they dereference it.
const TOperationDef *operation(const QString &interfaceName, const QString &op)
{
    // Iterating by reference matters: the address returned must be that of the interface's own
    // operation, not of a copy that ends with the loop.
    for (const TOperationDef &o : intf(interfaceName)->Operations)
        if (o.Name == op)
            return &o;
    return nullptr;
}

// FieldCount and Field include inherited fields, those of the base first, so the list shows the
// record as a reader of the whole message sees it. Use OwnFields to leave the base out.
QStringList fieldNames(const TMessageClass *c)
{
    QStringList names;
    for (int i = 0; i < c->FieldCount(); ++i)
        names << c->Field(i).Name;
    return names;
}

// Looks up by namespace and XML name within one module. What comes back is the type class, whose
// name is the XML name plus "2", not the element class of the same XML name.
const TMessageClass *apisul(const QString &clr, const QString &xml)
{
    return RemClassRegistry().FindClass(dc(clr), xml, "ApisulLog");
}
// Searches by class name and not by XML name, because two classes of this module can share an XML
// name: Retorno and Retorno2, or ReturnDataset and ReturnDataset2, can be told apart only this
// way.
const TMessageClass *ravex(const QString &name) { return RemClassRegistry().ClassByName("WSIntegracaoRavex", name); }
// The index goes straight into Field, so the name must be one the class or its base declares. The
// reference points into the class and is valid as long as the class is.
const TFieldDef &field(const TMessageClass *c, const QString &name) { return c->Field(c->FieldIndex(name)); }

} // namespace

// The cases read what the two contract modules have put into the interface and class registries
// and change nothing there, so they don't depend on each other's order. QtTest runs a function
// once per row of its _data slot. Pointers taken from the registries are compared by identity,
// which shows that a field, base or result is linked to the registered class itself and not to a
// lookalike.
class TestSoapLogistics : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void credentialsFirst_data();
    void credentialsFirst();
    void riskEntries_data();
    void riskEntries();
    void derivedRecords_data();
    void derivedRecords();
    void pointsAndDocuments();
    void nullableValues();
    void bindings_data();
    void bindings();
    void httpBindingsTakeTextAndReturnElementClasses();
    void dataSetRecords();
    void listTypesAndItemNames();
    void listResultsOfEachBinding_data();
    void listResultsOfEachBinding();
    void fieldFlagsAsDeclared_data();
    void fieldFlagsAsDeclared();
};

// QtTest calls this once before the first case. The runtime is initialized before the contract
// modules, and cleanupTestCase finalizes them in the opposite order; keep the two functions
// mirrored.
void TestSoapLogistics::initTestCase()
{
    SoapRuntime::Initialize();
    ContractModules::Initialize();
}

void TestSoapLogistics::cleanupTestCase()
{
    ContractModules::Finalize();
    SoapRuntime::Finalize();
}

// The operation counts are exact, so adding or removing an operation in a binding means changing
// its number here.
void TestSoapLogistics::credentialsFirst_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QStringList>("credentials");
    QTest::addColumn<int>("operations");
    QTest::newRow("ISMP") << "ISMP" << QStringList{"token"} << 12;
    QTest::newRow("SOAP") << "SiviraFullWebServiceSoap" << QStringList{"Login", "Senha"} << 27;
    QTest::newRow("GET") << "SiviraFullWebServiceHttpGet" << QStringList{"Login", "Senha"} << 11;
    QTest::newRow("POST") << "SiviraFullWebServiceHttpPost" << QStringList{"Login", "Senha"} << 11;
}

void TestSoapLogistics::credentialsFirst()
{
    QFETCH(QString, interfaceName);
    QFETCH(QStringList, credentials);
    QFETCH(int, operations);
    const TInterfaceDef *d = intf(interfaceName);
    // Checked before the loop, since an interface with an empty operation list would pass the loop
    // without a single comparison.
    QCOMPARE(int(d->Operations.size()), operations);
    for (const TOperationDef &op : d->Operations)
        for (qsizetype i = 0; i < credentials.size(); ++i) {
            // The position counts as well as the name: for the SOAP binding, parameter 0 of each
            // operation must be Login and parameter 1 Senha. The bounds-checked at() throws when
            // an operation has too few parameters, instead of reading past the end.
            QCOMPARE(op.Params.at(size_t(i)).Name, credentials[i]);
            // The token of ISMP is an integer, while the login and password of the other three
            // bindings are text.
            QCOMPARE(op.Params.at(size_t(i)).Type.Kind, interfaceName == "ISMP" ? TXSKind::Int : TXSKind::Text);
        }
}

// An expected line has the form name|options|flags, one for each parameter or result that has a
// registry entry. A parameter without an entry gives no line at all.
void TestSoapLogistics::riskEntries_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("expected");
    // Appended to a result name: "BuscaSMPResult" becomes
    // BuscaSMPResult|[Namespace="..."]|Nillable, with the data contract namespace of
    // ApisulLog.Integracao.Modelo.Retorno inside the quotes.
    const QString retorno = "|[Namespace=\"" + dc(kModelo + ".Retorno") + "\"]|Nillable";
    QTest::newRow("list of points, long id without entry")
        << "InserePontoSMP"
        << QStringList{"listPontoSMP|[Namespace=\"" + dc(kModelo) +
                           "\", ArrayItemName=\"SMPPontoModeloIntegracao\"]|Nillable",
                       "InserePontoSMPResult" + retorno};
    // The operation takes the integer token, which has no entry, so the result is the one line
    // expected.
    QTest::newRow("token only") << "BuscaListaSMP" << QStringList{"BuscaListaSMPResult" + retorno};
    QTest::newRow("request record") << "BuscaSMP"
                                    << QStringList{"buscaSMPModeloIntegracao|[Namespace=\"" + dc(kModelo + ".Chamada") +
                                                       "\"]|Nillable",
                                                   "BuscaSMPResult" + retorno};
    // Here parameter and result come from two different namespaces under ApisulLog.Negocio,
    // neither of them the one that the shared suffix above carries.
    QTest::newRow("result of another namespace")
        << "InserePreSMP"
        << QStringList{"preSMP|[Namespace=\"" + dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP") + "\"]|Nillable",
                       "InserePreSMPResult|[Namespace=\"" + dc("ApisulLog.Negocio.Integracao.Modelo.Retorno") +
                           "\"]|Nillable"};
}

void TestSoapLogistics::riskEntries()
{
    QFETCH(QString, op);
    QFETCH(QStringList, expected);
    const QStringList actual = ParamEntryLines(intf("ISMP"), op);
    // Whole lists are compared, so a missing, additional or reordered entry fails too.
    QCOMPARE(actual, expected);
}

// The xml column holds the XML name without the "2", the base column a class name with it. The
// fields column lists inherited fields before those of the record itself.
void TestSoapLogistics::derivedRecords_data()
{
    QTest::addColumn<QString>("clr");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("no fields of its own")
        << kModelo + ".Retorno"
        << "RetornoInserePontoSMP"
        << "RetornoMensagemModelo2"
        << QStringList{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso"};
    // The first four fields come from RetornoMensagemModelo2, the same four as in the row above;
    // AnoSMP, IdSMP and NumeroSMP follow because a derived class appends to its base.
    QTest::newRow("derived twice") << kModelo + ".Retorno"
                                   << "RetornoInsereSMP"
                                   << "RetornoMensagemModelo2"
                                   << QStringList{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso",
                                                  "AnoSMP",        "IdSMP",       "NumeroSMP"};
    QTest::newRow("empty base") << kModelo << "Coordenada"
                                << "" << QStringList{"Latitude", "Longitude"};
    QTest::newRow("request") << kModelo << "BaseModeloIntegracao"
                             << "" << QStringList{};
}

void TestSoapLogistics::derivedRecords()
{
    QFETCH(QString, clr);
    QFETCH(QString, xml);
    QFETCH(QString, base);
    QFETCH(QStringList, fields);
    const TMessageClass *c = apisul(clr, xml);
    // For the XML name Coordenada the type class is called Coordenada2; the plain name belongs to
    // the element class that is looked up by name below.
    QCOMPARE(c->Name(), xml + "2");
    // A class without a base yields a null QString instead of a null dereference, and Qt treats
    // null and empty strings as equal in the comparison.
    QCOMPARE(c->Base() ? c->Base()->Name() : QString(), base);
    QCOMPARE(fieldNames(c), fields);
    QCOMPARE(fieldNames(RemClassRegistry().ClassByName("ApisulLog", xml)), fields); // the element class adds nothing
}

void TestSoapLogistics::pointsAndDocuments()
{
    // a point under reprogramming is a point with one field more
    const TMessageClass *ponto = apisul(kModelo, "SMPPontoModeloIntegracao");
    const TMessageClass *reprogramado = apisul(kModelo, "SMPPontoReprogramacaoModeloIntegracao");
    QCOMPARE(reprogramado->Base(), ponto);
    // OwnFields leaves the base out and FieldCount takes it in, so the two checks together show
    // that the additional field was added to the derived class and that none of the base's fields
    // was lost or repeated.
    QCOMPARE(reprogramado->OwnFields().size(), size_t(1));
    QCOMPARE(reprogramado->FieldCount(), ponto->FieldCount() + 1);
    // BaseModeloIntegracao has no fields, as derivedRecords checks, so a point inherits a type
    // relation from it but no content.
    QCOMPARE(ponto->Base(), apisul(kModelo, "BaseModeloIntegracao"));
    const TMessageClass *documento = apisul(kModelo, "SMPPontoDocumentoSMPModeloIntegracao");
    QCOMPARE(field(documento, "ListDocumentoSMP").Type.Class, documento); // documents nest to any depth
}

// Nullable members carry Optional and Nillable together, plain value members Optional alone. The
// flags are compared for equality, so an additional flag fails as much as a missing one.
void TestSoapLogistics::nullableValues()
{
    const TMessageClass *veiculo = apisul(kModelo, "VeiculoModeloIntegracao");
    for (const char *name : {"Altura", "AnoFabricacao", "Capacidade", "IdTipoFaturamento"})
        QCOMPARE(field(veiculo, name).Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    for (const char *name : {"IdVeiculo", "Autonomo", "IdTipoClassificacao"})
        QCOMPARE(field(veiculo, name).Flags, XSFlag::Optional);
    // Being nullable changes the flags, not the kind: IdTipoFaturamento is nillable above and
    // still an unsigned byte.
    QCOMPARE(field(veiculo, "IdTipoFaturamento").Type.Kind, TXSKind::UnsignedByte);
    QCOMPARE(field(veiculo, "AnoModelo").Type.Kind, TXSKind::Short);
}

// The document column tells whether the binding has invoke options registered, which is so for the
// SOAP binding and not for GET and POST.
void TestSoapLogistics::bindings_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("document");
    QTest::newRow("SOAP") << "SiviraFullWebServiceSoap" << kRavex + "/%operationName%" << true;
    QTest::newRow("GET") << "SiviraFullWebServiceHttpGet"
                         << "" << false;
    QTest::newRow("POST") << "SiviraFullWebServiceHttpPost"
                          << "" << false;
}

void TestSoapLogistics::bindings()
{
    QFETCH(QString, interfaceName);
    QFETCH(QString, action);
    QFETCH(bool, document);
    const TInterfaceEntry *e = InvRegistry().Interface(interfaceName);
    QCOMPARE(e->Namespace, kRavex);
    QCOMPARE(e->WSDLEncoding, QStringLiteral("utf-8"));
    // The action is compared as the stored template: %operationName% stays unreplaced at this
    // level. The result is dereferenced unchecked, so each of the three bindings must have a
    // default action.
    QCOMPARE(*InvRegistry().DefaultSOAPAction(e->Interface), action);
    QCOMPARE(InvRegistry().InvokeOptions(e->Interface).has_value(), document);
    // Unlike ISMP, whose parameters and results have entries of their own, these bindings register
    // none, neither per method nor per parameter. The loop goes through all operations because
    // parameter entries are looked up by operation name.
    QVERIFY(InvRegistry().MethodEntries(e->Interface).empty());
    for (const TOperationDef &op : e->Interface->Operations)
        QVERIFY(InvRegistry().ParamEntries(e->Interface, op.Name).empty());
    // An operation that returns nothing has an empty Result; it is not given a result of some void
    // kind. GravarLog is such an operation in all three bindings.
    QVERIFY(!operation(interfaceName, "GravarLog")->Result);
}

// Contrasts the bindings: SOAP has typed parameters and returns type classes, whereas GET and POST
// take text throughout and return, for Autenticar, the element class derived from the type class
// that SOAP returns.
void TestSoapLogistics::httpBindingsTakeTextAndReturnElementClasses()
{
    QCOMPARE(operation("SiviraFullWebServiceSoap", "Autenticar")->Result->Class, ravex("Retorno2"));
    // Indexes 3 and 4 are the fourth and fifth parameters, counted with Login and Senha at 0 and
    // 1.
    QCOMPARE(operation("SiviraFullWebServiceSoap", "sgrRetornaReservasCliente")->Params[3].Type.Kind, TXSKind::Int);
    QCOMPARE(operation("SiviraFullWebServiceSoap", "sgrRetornaReservasCliente")->Params[4].Type.Kind,
             TXSKind::DateTime);
    // Shows that the operation exists under this name, so that its absence from the other two
    // bindings below is not merely the effect of a misspelled name.
    QVERIFY(operation("SiviraFullWebServiceSoap", "ConsultaIndicadores"));
    for (const char *binding : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        QVERIFY(!operation(binding, "ConsultaIndicadores") && !operation(binding, "ImportarViagem"));
        for (const TOperationDef &op : intf(binding)->Operations)
            for (const TParamDef &p : op.Params)
                QCOMPARE(p.Type.Kind, TXSKind::Text);
        const TMessageClass *retorno = operation(binding, "Autenticar")->Result->Class;
        QCOMPARE(retorno, ravex("Retorno"));
        QCOMPARE(retorno->ClassRole(), TMessageClass::Role::Element);
        // Retorno derives from Retorno2: the class without the number is the element class, and
        // the one with it is the type class that holds the fields.
        QCOMPARE(retorno->Base(), ravex("Retorno2"));
        QCOMPARE(operation(binding, "RetornarStatusVeiculo")->Result->Class, ravex("StatusVeiculo"));
        QCOMPARE(operation(binding, "RetornarAnomalias")->Result->Class, ravex("Anomalia"));
    }
}

void TestSoapLogistics::dataSetRecords()
{
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // The lookup by namespace and XML name returns both classes, which is why the rest of the case
    // tells them apart by class name.
    QCOMPARE(rem.ClassEntries(kRavex, "ReturnDataset").size(), size_t(2));
    const TMessageClass *first = ravex("ReturnDataset"), *second = ravex("ReturnDataset2");
    // The class name had to differ from the XML name, so the entry keeps the latter as its
    // external name.
    QCOMPARE(rem.ClassEntry(second)->ExternalName, QStringLiteral("ReturnDataset"));
    QVERIFY(!second->Base()); // two independent type classes
    // Each response record must refer to its own one of the two classes. Their XML names are
    // equal, so a link made by XML name alone could not tell them apart.
    QCOMPARE(field(ravex("sgrAdicionarProgramacaoResult"), "ReturnDataset").Type.Class, first);
    QCOMPARE(field(ravex("sgrEditarProgramacaoResult"), "ReturnDataset").Type.Class, second);
    for (const TMessageClass *c : {first, second}) {
        QCOMPARE(c->FieldCount(), 1);
        QCOMPARE(c->Field(0).Type.Kind, TXSKind::Schema);
        QCOMPARE(c->Field(0).Flags, XSFlag::SchemaRef);
    }
}

void TestSoapLogistics::listTypesAndItemNames()
{
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // Counted by walking all types, since FindType returns a single match and would hide the
    // second list type of the same XML name.
    int anomalias = 0;
    for (const auto &t : rem.Types())
        anomalias +=
            t.Type->Module == QLatin1String("WSIntegracaoRavex") && t.XmlName() == QLatin1String("ArrayOfAnomalia");
    QCOMPARE(anomalias, 2);
    // by namespace and XML name, the list type of the SOAP binding comes first, as its type classes do
    for (const char *xml : {"ArrayOfAnomalia", "ArrayOfNotaEntregue", "ArrayOfRetornoDevolucao"})
        QCOMPARE(rem.FindType(kRavex, xml)->Name, QString::fromLatin1(xml) + '2');
    QStringList names;
    // Builds lines such as Anomalia.ItensDevolvidos[ArrayItemName="ItemAnomalia"]; the options
    // already contain their brackets. The comparison depends on order, and the expected names
    // stand in case-sensitive alphabetical order, so programacao comes after ViagemPlanejada.
    for (const auto &p : rem.ExternalProps())
        if (p.Class->Module() == QLatin1String("WSIntegracaoRavex"))
            names << p.Class->Name() + '.' + p.Property + p.Options;
    QCOMPARE(names, (QStringList{"Anomalia.ItensDevolvidos[ArrayItemName=\"ItemAnomalia\"]",
                                 "RetornoDevolucao.ItensDevolvidos[ArrayItemName=\"ItemDevolucao\"]",
                                 "RoteiroViagem.Coordenadas[ArrayItemName=\"CoordenadaRoteiro\"]",
                                 "ViagemPlanejada.Entregas[ArrayItemName=\"EntregaPlanejada\"]",
                                 "programacao.destinatarios[ArrayItemName=\"DestinatarioProgramacao\"]",
                                 "sgrRetornaReservasCliente.Table[ArrayItemName=\"Table1\"]"}));
    // The options belong to a class and a property together: ViagemPlanejada.Entregas has an item
    // name, the property of the same name in Viagem has none.
    QVERIFY(rem.ExternalPropOptions(ravex("Viagem"), "Entregas").isEmpty());
}

void TestSoapLogistics::listResultsOfEachBinding_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("soapList"); // the list type of the SOAP binding's result
    QTest::addColumn<QString>("httpList"); // of the GET and POST bindings' result; empty where they lack the operation
    QTest::newRow("returns") << "RetornarViagemDevolucao"
                             << "RetornoDevolucao"
                             << "ArrayOfRetornoDevolucao2"
                             << "ArrayOfRetornoDevolucao";
    QTest::newRow("anomalies") << "RetornarAnomalias"
                               << "Anomalia"
                               << "ArrayOfAnomalia2"
                               << "ArrayOfAnomalia";
    QTest::newRow("delivered invoices") << "RetornarNFsEntregues"
                                        << "NotaEntregue"
                                        << "ArrayOfNotaEntregue2"
                                        << "ArrayOfNotaEntregue";
    // ArrayOfIndicadores needs no "2", because the GET and POST bindings have no such operation
    // and so bring no second list type of that name.
    QTest::newRow("indicators") << "ConsultaIndicadores"
                                << "Indicadores"
                                << "ArrayOfIndicadores"
                                << "";
}

void TestSoapLogistics::listResultsOfEachBinding()
{
    QFETCH(QString, op);
    QFETCH(QString, item);
    QFETCH(QString, soapList);
    QFETCH(QString, httpList);
    // A failed QVERIFY or QCOMPARE returns from the lambda only. The case is still marked as
    // failed, but the loop goes on to the remaining bindings, which is why the messages name the
    // binding.
    const auto check = [&](const QString &binding, const QString &list) {
        const TOperationDef *o = operation(binding, op);
        QVERIFY2(o && o->Result, qPrintable(binding));
        QVERIFY(o->Result->List);
        // A list result has the kind and class of its items, with the List flag set beside them;
        // there is no separate kind for lists.
        QCOMPARE(o->Result->Kind, TXSKind::Record);
        QCOMPARE(o->Result->Class, ravex(item));
        // Must come before the lines that follow, which dereference the list type.
        QVERIFY2(o->Result->Type, qPrintable(binding + " links no list type"));
        QCOMPARE(o->Result->Type->Name, list);
        // The class name may carry a number, the XML name never does here: ArrayOfAnomalia2 and
        // ArrayOfAnomalia are both written as ArrayOfAnomalia.
        QCOMPARE(o->Result->Type->XmlName, "ArrayOf" + item);
        QCOMPARE(o->Result->Type->Item.Class, ravex(item));
        QCOMPARE(RemClassRegistry().TypeEntry(o->Result->Type)->Namespace, kRavex); // registered
    };
    check("SiviraFullWebServiceSoap", soapList);
    for (const char *binding : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        if (httpList.isEmpty())
            QVERIFY(!operation(binding, op));
        else
            check(binding, httpList);
    }
}

// TXSFlags{} means that neither Optional nor Nillable is set, so the element is always written and
// cannot be nil.
void TestSoapLogistics::fieldFlagsAsDeclared_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<TXSFlags>("flags");
    QTest::newRow("integer always written") << "Anomalia"
                                            << "IdViagem" << TXSFlags{};
    QTest::newRow("status code") << "StatusVeiculo"
                                 << "CodigoStatus" << TXSFlags{};
    QTest::newRow("nillable decimal") << "Viagem"
                                      << "Peso" << XSFlag::Nillable;
    QTest::newRow("nillable date") << "Motorista"
                                   << "DataAdmissao" << XSFlag::Nillable;
    QTest::newRow("optional text") << "Anomalia"
                                   << "Motivo" << XSFlag::Optional;
    // The field is registered under this spelling and the lookup goes by name, so the row has to
    // keep it too.
    QTest::newRow("spelled Orderm") << "CoordenadaRoteiro"
                                    << "Orderm" << TXSFlags{};
    QTest::newRow("spelled CubagemDevolida") << "ItemDevolucao"
                                             << "CubagemDevolida" << XSFlag::Nillable;
}

void TestSoapLogistics::fieldFlagsAsDeclared()
{
    QFETCH(QString, record);
    QFETCH(QString, field);
    QFETCH(TXSFlags, flags);
    // StatusVeiculo names an element class, so the row is redirected to the type class
    // StatusVeiculo2. The other records in the table are looked up under the name given.
    const TMessageClass *c = ravex(record == "Retorno" || record == "StatusVeiculo" ? record + "2" : record);
    // The :: is needed because QFETCH has declared a local string called field that hides the
    // helper function. Comparing flag names instead of numbers makes a failure readable.
    QCOMPARE(XSFlagNames(::field(c, field).Flags), XSFlagNames(flags));
}

// Runs the cases without a GUI application. The moc output is included below it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSoapLogistics)
#include "test_soap_logistics.moc"
