// The seven smaller SOAP contracts: freight payment, postal-code lookup, received-invoice consultation,
// invoice data, route planning, meat traceability and cargo-insurance endorsement.
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"
#include "tests/support/SoapSnapshot.h"

#include <QTest>

namespace {

// Loads the SOAP runtime and the contract modules once for the whole run, then compares what
// InvRegistry and RemClassRegistry hold with values written out in the tests. The helpers ahead of
// the class look up an interface or operation by name, or count what one module registered. Their
// pointers lead into objects owned by the registries, so they are good only until the next unload.
// The slots share those process-wide registries, and the two that load again finish with the
// default registrations in place for whatever runs next. The runtime has to come up before the
// modules and go down after them.
const TInterfaceDef *intf(const QString &name)
{
    const TInterfaceEntry *e = InvRegistry().Interface(name);
    return e ? e->Interface : nullptr;
}

// The interface must be registered, because the result of intf is dereferenced at once; nullptr
// means that the interface has no operation of that name.
const TOperationDef *operation(const QString &interfaceName, const QString &op)
{
    // Iterating by reference matters: the address returned is that of the element inside
    // Operations, not of a copy that ends with the loop.
    for (const TOperationDef &o : intf(interfaceName)->Operations)
        if (o.Name == op)
            return &o;
    return nullptr;
}

// Adds each comparison as 0 or 1 over the classes of all namespaces. A test that has found its
// expected classes by name uses the count to prove that the module registered nothing besides
// them.
int classesOf(const QString &module)
{
    int n = 0;
    for (const auto &e : RemClassRegistry().Classes())
        n += e.Class->Module() == module;
    return n;
}

// The counterpart of classesOf for lists, enumerations and aliases, which the registry keeps apart
// from the message classes.
int typesOf(const QString &module)
{
    int n = 0;
    for (const auto &e : RemClassRegistry().Types())
        n += e.Type->Module == module;
    return n;
}

// Unloads in the reverse of the load order and loads again. Both registries are rebuilt, so
// provider namespaces are read afresh from the environment, and any TInterfaceEntry, TInterfaceDef
// or TMessageClass pointer fetched earlier must be looked up again.
void reload()
{
    ContractModules::Finalize();
    SoapRuntime::Finalize();
    SoapRuntime::Initialize();
    ContractModules::Initialize();
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase before them and
// cleanupTestCase after. A slot with a _data partner runs once for each row the partner adds.
class TestSoapServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void interfaces_data();
    void interfaces();
    void freightPaymentEntries();
    void freightPaymentTypes();
    void dataModuleRecords_data();
    void dataModuleRecords();
    void dataModuleOperations();
    void onlyInterfaceEntries_data();
    void onlyInterfaceEntries();
    void invoiceDataResultsAreTextTypes();
    void providerNamespaceIsASetting();
    void reloadGivesTheSameRegistry();
};

void TestSoapServices::initTestCase()
{
    SoapRuntime::Initialize();
    ContractModules::Initialize();
}

void TestSoapServices::cleanupTestCase()
{
    ContractModules::Finalize();
    SoapRuntime::Finalize();
}

void TestSoapServices::interfaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("action");
    // True when the interface is expected to have an invoke-options entry holding Document; false
    // means that no entry at all is expected, not one with another value.
    QTest::addColumn<bool>("document");
    QTest::addColumn<int>("operations");
    const QString net = DotNet::DefaultServiceNamespace();
    const QString pamcard = QStringLiteral("http://pamcard.example/ws");
    const QString safetrace = QStringLiteral("http://safetrace.example/ws");
    QTest::newRow("WSTransacional") << "WSTransacional"
                                    << "WS_PamCard" << pamcard << ""
                                    << "" << true << 1;
    // The placeholder %operationName% is expected literally: the registry stores the action as a
    // template and does not fill in the operation.
    QTest::newRow("ISDMCep") << "ISDMCep"
                             << "WS_CEP"
                             << "urn:U_ZUZ-ISDMCep"
                             << "utf-8"
                             << "urn:U_ZUZ-ISDMCep#%operationName%" << false << 9;
    QTest::newRow("ISDM") << "ISDM"
                          << "WS_MDE"
                          << "urn:U_ZUZ-ISDM"
                          << "utf-8"
                          << "urn:U_ZUZ-ISDM#%operationName%" << false << 9;
    // Here the action is the namespace with the placeholder joined straight on, without the # that
    // the urn: actions have.
    QTest::newRow("InvoiceCareServicesSoap")
        << "InvoiceCareServicesSoap"
        << "InvoiceCareServices1" << net << "utf-8" << net + "%operationName%" << true << 2;
    QTest::newRow("VisiLog_Rotas_PRO_WSSoap")
        << "VisiLog_Rotas_PRO_WSSoap"
        << "U_RoterizacaoVisilogWS" << net << "utf-8" << net + "%operationName%" << true << 3;
    QTest::newRow("LeitorCarnesWS") << "LeitorCarnesWS"
                                    << "WSIntegracaoSafeTrace" << safetrace << "UTF-8"
                                    << "" << true << 1;
    QTest::newRow("ATMWebSvrPortType") << "ATMWebSvrPortType"
                                       << "U_AverbacaoSeguroATM"
                                       << "urn:ATMWebSvr"
                                       << "ISO-8859-1"
                                       << "urn:ATMWebSvr#%operationName%" << false << 7;
}

void TestSoapServices::interfaces()
{
    QFETCH(QString, name);
    QFETCH(QString, module);
    QFETCH(QString, ns);
    QFETCH(QString, encoding);
    QFETCH(QString, action);
    QFETCH(bool, document);
    QFETCH(int, operations);
    const TInterfaceEntry *e = InvRegistry().Interface(name);
    // A failed QVERIFY or QCOMPARE returns from the slot, so this check protects every use of the
    // entry below.
    QVERIFY(e);
    QCOMPARE(e->Interface->Module, module);
    QCOMPARE(e->Namespace, ns);
    QCOMPARE(e->WSDLEncoding, encoding);
    QVERIFY(e->Documentation.isEmpty() && e->ExternalName.isEmpty());
    // An empty default action is registered as empty text, not left out.
    const std::optional<QString> registered = InvRegistry().DefaultSOAPAction(e->Interface);
    // Having a value and being empty are checked separately, since comparing with an empty string
    // alone could not tell an empty action from a missing one.
    QVERIFY(registered.has_value());
    QCOMPARE(*registered, action);
    // Presence must equal the column in both directions. Only after that is the optional
    // dereferenced, and only for document rows, so an empty one is never read.
    QCOMPARE(InvRegistry().InvokeOptions(e->Interface).has_value(), document);
    if (document)
        QCOMPARE(*InvRegistry().InvokeOptions(e->Interface), InvokeOption::Document);
    // Counts the operations of the definition, which are there even for interfaces that have no
    // method entries in the registry.
    QCOMPARE(int(e->Interface->Operations.size()), operations);
}

// Follows the one operation, execute, through three places: its method entry, its parameter
// entries and its definition. The return value appears in all of them, so the three must agree on
// it.
void TestSoapServices::freightPaymentEntries()
{
    const TInterfaceDef *ws = intf("WSTransacional");
    const auto methods = InvRegistry().MethodEntries(ws);
    // The size is settled before indexing; a wrong count ends the slot here instead of reading
    // past the end.
    QCOMPARE(methods.size(), size_t(1));
    QCOMPARE(methods[0]->Name, QStringLiteral("execute"));
    QVERIFY(methods[0]->ExternalName.isEmpty());
    // This text names the parameter entry that describes the result: params[1] below is called
    // return as well.
    QCOMPARE(methods[0]->Info, QStringLiteral("[ReturnName=\"return\"]"));
    QCOMPARE(methods[0]->ResultFlags, TXSFlags(XSFlag::Optional | XSFlag::Unqualified));
    // Two entries for one argument: arg0 and the result, which is listed after it.
    const auto params = InvRegistry().ParamEntries(ws, QStringLiteral("execute"));
    QCOMPARE(params.size(), size_t(2));
    QCOMPARE(params[0]->Name, QStringLiteral("arg0"));
    QVERIFY(params[0]->Info.isEmpty());
    QCOMPARE(params[0]->Flags, XSFlag::Unqualified);
    QCOMPARE(params[1]->Name, QStringLiteral("return"));
    QCOMPARE(params[1]->Info, QStringLiteral("[ArrayItemName=\"fields\"]"));
    QCOMPARE(params[1]->Flags, XSFlag::Unqualified);
    const TOperationDef *execute = operation("WSTransacional", "execute");
    QCOMPARE(execute->Params.at(0).Type.Class->Name(), QStringLiteral("requestTO"));
    // The result is a list that goes through a named type, so Type is set and its name can be
    // checked on the next line.
    QVERIFY(execute->Result && execute->Result->List && execute->Result->Type);
    QCOMPARE(execute->Result->Type->Name, QStringLiteral("responseTO"));
}

// Checks how the three types hang together: requestTO holds a list of fieldTO, and responseTO is
// itself a list of fieldTO.
void TestSoapServices::freightPaymentTypes()
{
    const QString ns = InvRegistry().Interface("WSTransacional")->Namespace;
    const TRemotableClassRegistry &rem = RemClassRegistry();
    const TMessageClass *field = rem.FindClass(ns, "fieldTO");
    const TMessageClass *request = rem.FindClass(ns, "requestTO");
    QVERIFY(field && request);
    QCOMPARE(field->FieldCount(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(field->Field(i).Flags, TXSFlags(XSFlag::Optional | XSFlag::Unqualified));
    // FieldIndex gives -1 for an unknown name, so this line relies on requestTO having a field
    // called fields.
    const TFieldDef &fields = request->Field(request->FieldIndex("fields"));
    QCOMPARE(fields.Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable | XSFlag::Unbounded | XSFlag::Unqualified));
    // Compares pointers: the list must refer to the very class object registered as fieldTO, not
    // to another of the same name.
    QVERIFY(fields.Type.List && fields.Type.Class == field);
    QCOMPARE(rem.ExternalPropOptions(request, "fields"), QStringLiteral("[ArrayItemName=\"fields\"]"));
    const TTypeDef *response = rem.FindType(ns, "responseTO");
    QVERIFY(response);
    QCOMPARE(response->Kind, TTypeDefKind::List);
    QCOMPARE(response->Item.Class, field);
    // Two classes and one type are exactly fieldTO, requestTO and responseTO, so the module has
    // registered nothing else.
    QCOMPARE(classesOf("WS_PamCard"), 2);
    QCOMPARE(typesOf("WS_PamCard"), 1);
}

void TestSoapServices::dataModuleRecords_data()
{
    QTest::addColumn<QString>("module");
    // The namespace of the record, which differs from that of the interface: CepStruct is in
    // urn:ActionWebService while ISDMCep is in urn:U_ZUZ-ISDMCep.
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("list");
    // Field names in the order of declaration; the test compares the whole list, so a swapped pair
    // fails just as a missing name does.
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("CepStruct") << "WS_CEP"
                               << "urn:ActionWebService"
                               << "CepStruct"
                               << "CepStructArray"
                               << QStringList{"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"};
    QTest::newRow("NFeStruct") << "WS_MDE"
                               << "urn:U_ZUZ"
                               << "NFeStruct"
                               << "NFeStructArray" << QStringList{"chave",
                                                                  "situacao",
                                                                  "serie",
                                                                  "dtautorizacao",
                                                                  "dtemissao",
                                                                  "dtcancelamento",
                                                                  "docdestinatario",
                                                                  "nomedestinatario",
                                                                  "cnpj",
                                                                  "nnf",
                                                                  "codnf",
                                                                  "xmldestinatario",
                                                                  "eventos",
                                                                  "email"};
}

void TestSoapServices::dataModuleRecords()
{
    QFETCH(QString, module);
    QFETCH(QString, ns);
    QFETCH(QString, record);
    QFETCH(QString, list);
    QFETCH(QStringList, fields);
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // The module is passed along with namespace and name, which narrows the lookup to the class
    // this module registered.
    const TMessageClass *cls = rem.FindClass(ns, record, module);
    QVERIFY(cls);
    QCOMPARE(rem.ClassEntry(cls)->Namespace, ns);
    QCOMPARE(rem.ClassEntry(cls)->XmlName(), record);
    QVERIFY(!rem.ClassEntry(cls)->Scalar);
    QCOMPARE(rem.ClassEntry(cls)->MultiRef, TObjMultiOptions::Default);
    QStringList names;
    for (const TFieldDef &f : cls->OwnFields()) {
        names << f.Name;
        QCOMPARE(f.Flags, TXSFlags(0)); // every field always written
    }
    QCOMPARE(names, fields);
    const TTypeDef *array = rem.FindType(ns, list, module);
    QVERIFY(array);
    // The list type must point to the same class object that was found above.
    QCOMPARE(array->Item.Class, cls);
    QCOMPARE(classesOf(module), 1);
    QCOMPARE(typesOf(module), 1);
    // The nine operations of each interface live only in its definition; no method entry is
    // registered for them. The module of the row decides which interface to ask.
    QVERIFY(InvRegistry().MethodEntries(intf(module == "WS_CEP" ? "ISDMCep" : "ISDM")).empty());
}

// Both data-module interfaces have the same AS_ operations, so one loop checks them, chiefly for
// parameter directions; the operations particular to each interface follow after it.
void TestSoapServices::dataModuleOperations()
{
    for (const char *interfaceName : {"ISDMCep", "ISDM"}) {
        const TOperationDef *names = operation(interfaceName, "AS_GetProviderNames");
        QVERIFY(names && names->Params.empty());
        QCOMPARE(names->Result->Kind, TXSKind::Variant);
        const TOperationDef *execute = operation(interfaceName, "AS_Execute");
        // AS_Execute has no result; what it gives back travels through the third parameter, which
        // is InOut.
        QVERIFY(execute && !execute->Result);
        QCOMPARE(execute->Params.size(), size_t(4));
        QCOMPARE(execute->Params[2].Mode, TParamDef::Direction::InOut);
        const TOperationDef *records = operation(interfaceName, "AS_GetRecords");
        // Checking the first and last parameters pins the direction at both ends: input goes in
        // first, and RecsOut comes last as pure output.
        QCOMPARE(records->Params.back().Name, QStringLiteral("RecsOut"));
        QCOMPARE(records->Params.back().Mode, TParamDef::Direction::Out);
        QCOMPARE(records->Params.front().Mode, TParamDef::Direction::In);
    }
    const TOperationDef *stored = operation("ISDM", "XmlArmazenado");
    // The flag and the kind are separate: a result of kind UnsignedByte could also be marked as a
    // list, and here it must not be.
    QVERIFY(stored->Result && !stored->Result->List);
    QCOMPARE(stored->Result->Kind, TXSKind::UnsignedByte);
    const TOperationDef *cep = operation("ISDMCep", "ConsultaCep");
    QVERIFY(cep->Result->List);
    QCOMPARE(cep->Result->Class->Name(), QStringLiteral("CepStruct"));
}

void TestSoapServices::onlyInterfaceEntries_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");
    // The leading parameters shared by every operation of the interface. Operations may have more
    // after these.
    QTest::addColumn<QStringList>("firstParams");
    QTest::newRow("route planning") << "U_RoterizacaoVisilogWS"
                                    << "VisiLog_Rotas_PRO_WSSoap" << QStringList{"SeacAut"};
    QTest::newRow("meat traceability") << "WSIntegracaoSafeTrace"
                                       << "LeitorCarnesWS" << QStringList{"xml", "codigoEmpresa", "senha"};
    QTest::newRow("insurance endorsement") << "U_AverbacaoSeguroATM"
                                           << "ATMWebSvrPortType" << QStringList{"usuario", "senha", "codatm"};
}

// These contracts use text alone, so they register an interface and no method, parameter, class or
// type entries. The loop reads the definition instead.
void TestSoapServices::onlyInterfaceEntries()
{
    QFETCH(QString, module);
    QFETCH(QString, name);
    QFETCH(QStringList, firstParams);
    const TInterfaceDef *d = intf(name);
    QVERIFY(InvRegistry().MethodEntries(d).empty());
    for (const TOperationDef &op : d->Operations) {
        QVERIFY(InvRegistry().ParamEntries(d, op.Name).empty());
        // Guards the indexing below. For the insurance row each of the seven operations needs at
        // least three parameters: usuario, senha and codatm.
        QVERIFY(op.Params.size() >= size_t(firstParams.size()));
        for (qsizetype i = 0; i < firstParams.size(); ++i)
            QCOMPARE(op.Params[size_t(i)].Name, firstParams[i]);
        // Covers the parameters beyond the shared ones too, whose names are not checked.
        for (const TParamDef &p : op.Params)
            QCOMPARE(p.Type.Kind, TXSKind::Text);
        QCOMPARE(op.Result->Kind, TXSKind::Text);
    }
    QCOMPARE(classesOf(module), 0);
    QCOMPARE(typesOf(module), 0);
}

// Both results are aliases, types with a name of their own in the service namespace that stand for
// plain text. The counts then show that the module has these two and no classes.
void TestSoapServices::invoiceDataResultsAreTextTypes()
{
    const QString net = DotNet::DefaultServiceNamespace();
    for (const char *name : {"ObterDadosNFeResult", "ObterListagemNFeResult"}) {
        const TTypeDef *type = RemClassRegistry().FindType(net, name, "InvoiceCareServices1");
        QVERIFY(type);
        QCOMPARE(type->Kind, TTypeDefKind::Alias);
        QCOMPARE(type->Item.Kind, TXSKind::Text);
    }
    QCOMPARE(classesOf("InvoiceCareServices1"), 0);
    QCOMPARE(typesOf("InvoiceCareServices1"), 2);
    QCOMPARE(operation("InvoiceCareServicesSoap", "ObterListagemNFe")->Params[2].Type.Kind, TXSKind::Int);
}

// The variable's name ends in the module name in capitals. Its value is read while the modules
// load, so it takes a reload both to apply it and to drop it.
void TestSoapServices::providerNamespaceIsASetting()
{
    const QByteArray var = "TALMA_SOAPNAMESPACE_WS_PAMCARD";
    qputenv(var, "http://fretes.example.com.br/ws");
    reload();
    // Cleared before the first check, since a failing check leaves the slot at once and the
    // variable would otherwise still be set for the next load.
    qunsetenv(var);
    const TInterfaceEntry *e = InvRegistry().Interface("WSTransacional");
    QCOMPARE(e->Namespace, QStringLiteral("http://fretes.example.com.br/ws"));
    // The classes must move to the new namespace together with the interface.
    QVERIFY(RemClassRegistry().FindClass("http://fretes.example.com.br/ws", "requestTO"));
    // Brings back the default namespace for the slots after this one. The entry fetched above
    // belongs to the discarded registry, so the next line looks it up again.
    reload();
    QCOMPARE(InvRegistry().Interface("WSTransacional")->Namespace, QStringLiteral("http://pamcard.example/ws"));
}

void TestSoapServices::reloadGivesTheSameRegistry()
{
    const QStringList first = SoapRegistrySnapshot();
    // Keeps the comparisons below from passing on two snapshots that are both nearly empty.
    QVERIFY(first.size() > 2000);
    // Start-up running again without an unload changes nothing.
    ContractModules::Initialize();
    QCOMPARE(SoapRegistrySnapshot(), first);
    // Together with the Finalize inside reload this makes two unloads, matching the two loads
    // before them: the one in force when the slot began and the repeated one above.
    ContractModules::Finalize();
    reload();
    QCOMPARE(SoapRegistrySnapshot(), first);
}

QTEST_GUILESS_MAIN(TestSoapServices)
#include "test_soap_services.moc"
