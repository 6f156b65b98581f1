// The cargo endpoint's contract (WSCargas): its operations' entries, its classes in several namespaces,
// wrappers, enumerations, required fields, and a load record built and destroyed as a message object.
#include "platform/Exceptions.h"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"
#include "tests/support/LoggedRemotable.h"
#include "tests/support/SoapEntries.h"
#include "tests/support/SoapSnapshot.h"

#include <QTest>

namespace {

// Lets the rows below use dotted .NET namespaces and still compare with the XML namespaces held in
// the registries.
QString dc(const QString &clr) { return DotNet::DataContractNamespace(clr); }

const QString kCarga = QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga");
const QString kRuz = QStringLiteral("RUZ.WebService");

// Looked up anew at each call, because moduleAddsExactlyItsEntries() empties and refills the
// registries. The entry is not checked, so the contract must be registered by then.
const TInterfaceDef *cargas() { return InvRegistry().Interface("ICargas")->Interface; }

// One line per registered entry, in the form name|options|flags, with the result's entry last. A
// parameter that needs neither options nor flags has no line at all.
QStringList entries(const QString &op) { return ParamEntryLines(cargas(), op); }

// Finds a class by XML namespace and XML name within this contract. ClassByName(), used elsewhere
// in these tests, goes by the registered class name instead, which can carry a number:
// CargaIntegracao here is found as CargaIntegracao2.
const TMessageClass *cls(const QString &clr, const QString &xml)
{
    return RemClassRegistry().FindClass(dc(clr), xml, "WSCargas");
}

// The index is used unchecked, so the field must exist. To test whether a name exists, compare
// FieldIndex() with 0, as namesAsTheServiceSpellsThem() does.
const TFieldDef &field(const TMessageClass *c, const QString &name) { return c->Field(c->FieldIndex(name)); }

} // namespace

// Compares what the WSCargas module registers with fixed expectations: counts, operation order,
// parameter options, class pairs, field flags and enumeration values. Most tests only read the
// registries that initTestCase() fills once for the whole run; moduleAddsExactlyItsEntries() tears
// them down and must put them back. The last test goes from description to use: it builds a
// message object from the registered classes and follows its destruction through a log.
class TestSoapCargas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void moduleAddsExactlyItsEntries();
    void interfaceAndOperations();
    void parameterEntries_data();
    void parameterEntries();
    void namesAsTheServiceSpellsThem();
    void recordsOfSeveralNamespaces_data();
    void recordsOfSeveralNamespaces();
    void loadRecord();
    void wrappers_data();
    void wrappers();
    void enumerationValues();
    void requiredFields_data();
    void requiredFields();
    void loadRecordAsMessageObject();
};

// The runtime comes up before the contract modules, and cleanupTestCase() takes them down in the
// opposite order. moduleAddsExactlyItsEntries() calls this method too, to restore the full state.
void TestSoapCargas::initTestCase()
{
    SoapRuntime::Initialize();
    ContractModules::Initialize();
}

void TestSoapCargas::cleanupTestCase()
{
    ContractModules::Finalize();
    SoapRuntime::Finalize();
}

// Measures this module by difference: every other module's table is registered first, the counts
// are taken, then this one is added. An entry lost or added anywhere in the table changes a count.
void TestSoapCargas::moduleAddsExactlyItsEntries()
{
    const int all = SoapRegistrationCount();
    // Empties the registries, so that the tables can be added by hand in a chosen order, with
    // WSCargas last.
    ContractModules::Finalize();
    SoapRuntime::Finalize();
    for (const QString &module : ContractModules::Names())
        if (module != QLatin1String("WSCargas"))
            Contract::RegisterTable(ContractModules::Table(module));
    const int without = SoapRegistrationCount();
    const size_t classes = RemClassRegistry().Classes().size(), types = RemClassRegistry().Types().size();
    Contract::RegisterTable(ContractModules::Table(u"WSCargas"));
    // interface, action, options, 101 methods, 187 parameters, 468 classes, 180 types, 117 item names
    QCOMPARE(SoapRegistrationCount() - without, 1 + 1 + 1 + 101 + 187 + 468 + 180 + 117);
    QCOMPARE(RemClassRegistry().Classes().size() - classes, size_t(468));
    QCOMPARE(RemClassRegistry().Types().size() - types, size_t(180));
    // The total must equal the one from the normal start, whatever order the tables were
    // registered in.
    QCOMPARE(SoapRegistrationCount(), all);
    // The registries were filled by hand, so they are cleared and filled the normal way before the
    // next test uses them.
    SoapRuntime::Finalize();
    initTestCase();
}

void TestSoapCargas::interfaceAndOperations()
{
    const TInterfaceEntry *e = InvRegistry().Interface("ICargas");
    QCOMPARE(e->Namespace, DotNet::DefaultServiceNamespace());
    QCOMPARE(e->WSDLEncoding, QStringLiteral("utf-8"));
    // The placeholder %operationName% is stored as it stands: one default action serves all the
    // operations.
    QCOMPARE(*InvRegistry().DefaultSOAPAction(e->Interface),
             DotNet::DefaultServiceNamespace() + "ICargas/%operationName%");
    QCOMPARE(*InvRegistry().InvokeOptions(e->Interface), InvokeOption::Document);
    const auto &ops = e->Interface->Operations;
    QCOMPARE(ops.size(), size_t(101));
    // The first and last names, together with the count, fix both ends of the operation list.
    QCOMPARE(ops.front().Name, QStringLiteral("GerarEncaixeRetira"));
    QCOMPARE(ops.back().Name, QStringLiteral("AtualizarPrevisaoEntrega"));
    const auto methods = InvRegistry().MethodEntries(e->Interface);
    QCOMPARE(methods.size(), size_t(101));
    // Method entries must follow the interface's operations index by index. For the first one the
    // options read [ReturnName="GerarEncaixeRetiraResult"], which names the result element after
    // the operation.
    for (size_t i = 0; i < methods.size(); ++i) {
        QCOMPARE(methods[i]->Name, ops[i].Name);
        QCOMPARE(methods[i]->Info, QStringLiteral("[ReturnName=\"%1Result\"]").arg(ops[i].Name));
        QCOMPARE(methods[i]->ResultFlags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
        // No operation is registered under a second, external name.
        QVERIFY(methods[i]->ExternalName.isEmpty());
    }
}

// Each row picks an operation that shows one rule for when a parameter gets an entry and what it
// says. Text and nullable values are only marked Nillable; records, lists and enumerations also
// name their namespace.
void TestSoapCargas::parameterEntries_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("expected");
    // The tail of every result line in these rows: its namespace is that of the return wrappers,
    // not that of the record inside.
    const QString ruz = "|[Namespace=\"" + dc(kRuz) + "\"]|Nillable";
    const QString carga = "[Namespace=\"" + dc(kCarga) + "\"]";
    QTest::newRow("result only: no parameters")
        << "BuscarCargasPorTransportador" << QStringList{"BuscarCargasPorTransportadorResult" + ruz};
    // Plain value types are neither nillable nor in need of a namespace, so the result's line is
    // the only one left.
    QTest::newRow("integers and a boolean get none")
        << "InformarSeparacaoMercadoria" << QStringList{"InformarSeparacaoMercadoriaResult" + ruz};
    QTest::newRow("nullable boolean") << "BuscarCargasPorTransportadorV2"
                                      << QStringList{"naoRetornarCargasComplementares||Nillable",
                                                     "BuscarCargasPorTransportadorV2Result" + ruz};
    // A list of a simple type uses the general serialization arrays namespace, and its item
    // element has the type's name, int. A list of records, as in VincularCargas below, uses the
    // namespace of the record and the record's name.
    QTest::newRow("list of int") << "AgruparCargas"
                                 << QStringList{"ProtocoloCargas|[Namespace=\"" +
                                                    DotNet::SerializationArraysNamespace() +
                                                    "\", ArrayItemName=\"int\"]|Nillable",
                                                "AgruparCargasResult" + ruz};
    QTest::newRow("records and text") << "AdicionarPedido"
                                      << QStringList{"protocolo|" + carga + "|Nillable",
                                                     "cargaIntegracao|" + carga + "|Nillable",
                                                     "AdicionarPedidoResult" + ruz};
    QTest::newRow("list of records") << "VincularCargas"
                                     << QStringList{"protocolos|[Namespace=\"" + dc(kCarga) +
                                                        "\", ArrayItemName=\"Protocolos\"]|Nillable",
                                                    "VincularCargasResult" + ruz};
    // The enumeration needs its namespace but cannot be nil, so its flags read "none". The plain
    // decimal has no line.
    QTest::newRow("enumeration and plain decimal")
        << "AverbarCarga"
        << QStringList{"numeroBooking||Nillable", "numeroOrgemServico||Nillable",
                       "forma|[Namespace=\"" + dc("Dominio.Enumeradores") + "\"]|none", "AverbarCargaResult" + ruz};
    QTest::newRow("plain decimals get none")
        << "CriarFaixaTemperatura"
        << QStringList{"codigoIntegracao||Nillable", "descricao||Nillable", "CriarFaixaTemperaturaResult" + ruz};
    // The counterpart of the row above: once the two decimals are nullable they appear in the
    // list, each marked Nillable.
    QTest::newRow("nullable decimals") << "AtualizarFaixaTemperatura"
                                       << QStringList{"codigoIntegracao||Nillable", "descricao||Nillable",
                                                      "faixaInicial||Nillable", "faixaFinal||Nillable",
                                                      "AtualizarFaixaTemperaturaResult" + ruz};
    QTest::newRow("record of another namespace")
        << "BuscarDocumentacao"
        << QStringList{"protocolo|[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Documentos") + "\"]|Nillable",
                       "BuscarDocumentacaoResult" + ruz};
}

// The whole list is compared, so an extra entry or a changed order fails as well as a wrong
// option.
void TestSoapCargas::parameterEntries()
{
    QFETCH(QString, op);
    QFETCH(QStringList, expected);
    QCOMPARE(entries(op), expected);
}

// Names such as Obejto and PortOfoading look like slips but must stay: SOAP messages are matched
// by element name, and a corrected spelling would no longer match the service.
void TestSoapCargas::namesAsTheServiceSpellsThem()
{
    // Two lines mean one parameter and the result; the operations below have the result's line
    // only.
    QCOMPARE(entries("AtualizarPLPeObejtoPostalCorreios").size(), 2);
    for (const char *op : {"BuscarCargasAgrupadasAguardandoIntegracao", "BuscarCargasCanceladasPorTransportador",
                           "BuscarCargaPedidoDestinado"})
        QCOMPARE(entries(op).size(), 1);
    QVERIFY(field(cls(kCarga + ".Agrupamento", "Agrupador"), "Pedidos").Type.List);
    const TMessageClass *routing = cls(kCarga, "BookingPortageRoutingInformation");
    QVERIFY(routing->FieldIndex("PortOfoadingLocation") >= 0);
}

// Records with the same XML name in different namespaces need different class names, hence the
// numbers. Each has two classes: typeClass holds the fields, elementClass derives from it. The
// numbers follow no fixed distance, as CTe4 goes with CTe but CTe3 with CTe2, so both are written
// out. A field count of -1 means it is not checked.
void TestSoapCargas::recordsOfSeveralNamespaces_data()
{
    QTest::addColumn<QString>("clr");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("typeClass");
    QTest::addColumn<QString>("elementClass");
    QTest::addColumn<int>("fields");
    QTest::newRow("Pedido of Carga") << kCarga << "Pedido"
                                     << "Pedido7"
                                     << "Pedido3" << -1;
    QTest::newRow("Pedido of Resumo") << kCarga + ".Resumo"
                                      << "Pedido"
                                      << "Pedido6"
                                      << "Pedido2" << 4;
    QTest::newRow("Pedido of EncaixeRetira") << "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"
                                             << "Pedido"
                                             << "Pedido8"
                                             << "Pedido4" << -1;
    QTest::newRow("Pedido of Unilever") << "Dominio.ObjetosDeValor.WebService.Rest.Unilever"
                                        << "Pedido"
                                        << "Pedido5"
                                        << "Pedido" << 3;
    QTest::newRow("Protocolos of Carga") << kCarga << "Protocolos"
                                         << "Protocolos4"
                                         << "Protocolos2" << 6;
    QTest::newRow("Protocolos of Documentos") << "Dominio.ObjetosDeValor.Embarcador.Documentos"
                                              << "Protocolos"
                                              << "Protocolos3"
                                              << "Protocolos" << 1;
    QTest::newRow("CTe of Embarcador") << "Dominio.ObjetosDeValor.Embarcador.CTe"
                                       << "CTe"
                                       << "CTe3"
                                       << "CTe2" << -1;
    QTest::newRow("CTe of WebService") << "Dominio.ObjetosDeValor.WebService.CTe"
                                       << "CTe"
                                       << "CTe4"
                                       << "CTe" << -1;
}

void TestSoapCargas::recordsOfSeveralNamespaces()
{
    QFETCH(QString, clr);
    QFETCH(QString, xml);
    QFETCH(QString, typeClass);
    QFETCH(QString, elementClass);
    QFETCH(int, fields);
    const TRemotableClassRegistry &rem = RemClassRegistry();
    const TMessageClass *type = rem.ClassByName("WSCargas", typeClass);
    const TMessageClass *element = rem.ClassByName("WSCargas", elementClass);
    QVERIFY(type && element);
    // Type and element share the XML name, and the lookup by that name must return the type.
    QCOMPARE(cls(clr, xml), type);
    QCOMPARE(rem.ClassEntry(type)->Namespace, dc(clr));
    QCOMPARE(rem.ClassEntry(type)->ExternalName, xml);
    QCOMPARE(rem.ClassEntry(element)->Name, elementClass);
    QCOMPARE(rem.ClassEntry(element)->ExternalName, xml);
    // The element class adds no fields of its own and takes them all from the type, so a field is
    // described in one place.
    QCOMPARE(element->Base(), type);
    QCOMPARE(element->ClassRole(), TMessageClass::Role::Element);
    QVERIFY(element->OwnFields().empty());
    if (fields >= 0)
        QCOMPARE(type->FieldCount(), fields);
}

void TestSoapCargas::loadRecord()
{
    const TMessageClass *carga = cls(kCarga, "CargaIntegracao");
    // The lookup gives the numbered type class; the plain name CargaIntegracao belongs to the
    // element class derived from it.
    QCOMPARE(carga->Name(), QStringLiteral("CargaIntegracao2"));
    QCOMPARE(RemClassRegistry().ClassByName("WSCargas", "CargaIntegracao")->Base(), carga);
    QCOMPARE(carga->FieldCount(), 269);
    // Not one of the 269 fields is required, so a sender may leave out whatever it does not use.
    for (int i = 0; i < carga->FieldCount(); ++i)
        QVERIFY(carga->Field(i).IsOptional());
    const TFieldDef &motoristas = field(carga, "Motoristas");
    QVERIFY(motoristas.Type.List);
    QCOMPARE(motoristas.Type.Class->Name(), QStringLiteral("Motorista6"));
    // The item element's name cannot be told from the field's: Motoristas holds elements named
    // Motorista, while Lacres, a list of text, holds elements named string.
    QCOMPARE(RemClassRegistry().ExternalPropOptions(carga, "Motoristas"),
             QStringLiteral("[ArrayItemName=\"Motorista\"]"));
    QCOMPARE(RemClassRegistry().ExternalPropOptions(carga, "Lacres"), QStringLiteral("[ArrayItemName=\"string\"]"));
    QCOMPARE(field(carga, "ProtocoloCotacao").Type.Kind, TXSKind::Long);
    QCOMPARE(field(carga, "ExecaoCab").Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    // An enumeration is reached through Type.Type, a record through Type.Class as for Motoristas
    // above. The list form, ArrayOfDiaSemana, must be registered as a type of its own.
    QCOMPARE(field(carga, "DiasRestricaoEntrega").Type.Type->Name, QStringLiteral("DiaSemana"));
    QVERIFY(RemClassRegistry().FindType(dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "ArrayOfDiaSemana",
                                        "WSCargas"));
}

// Return wrappers differ only in what Objeto holds. Values that cannot be nil (boolean, int,
// enumeration) make it optional; text, records and lists make it nillable as well. An empty
// payload means that Objeto's class is not checked.
void TestSoapCargas::wrappers_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<TXSFlags>("objetoFlags");
    QTest::addColumn<QString>("payload");
    const TXSFlags optional = XSFlag::Optional;
    const TXSFlags optionalNillable = XSFlag::Optional | XSFlag::Nillable;
    QTest::newRow("boolean") << "RetornoOfboolean" << optional << "";
    QTest::newRow("int") << "RetornoOfint" << optional << "";
    QTest::newRow("enumeration") << "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX" << optional << "";
    QTest::newRow("text") << "RetornoOfstring" << optionalNillable << "";
    QTest::newRow("record") << "RetornoOfCargaVQbIXuKl" << optionalNillable << "Carga4";
    // The list row names the same payload class as the record row, because a list field's class is
    // that of its items.
    QTest::newRow("list held directly") << "RetornoOfArrayOfCargaVQbIXuKl" << optionalNillable << "Carga4";
    QTest::newRow("page") << "RetornoOfPaginacaoOfint51p1vPsU" << optionalNillable << "PaginacaoOfint2";
}

void TestSoapCargas::wrappers()
{
    QFETCH(QString, wrapper);
    QFETCH(TXSFlags, objetoFlags);
    QFETCH(QString, payload);
    const TMessageClass *w = cls(kRuz, wrapper);
    QVERIFY(w);
    // The type class has the number 2 after the wrapper's name: RetornoOfint is found as
    // RetornoOfint2.
    QCOMPARE(w->Name(), wrapper + "2");
    QStringList names;
    for (const TFieldDef &f : w->OwnFields())
        names << f.Name;
    // The order counts as well as the names, since the lists are compared item by item.
    QCOMPARE(names, (QStringList{"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"}));
    QCOMPARE(field(w, "CodigoMensagem").Flags, XSFlag::Optional);
    QCOMPARE(field(w, "Mensagem").Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    // Compared as names so that a failed row prints readable flags.
    QCOMPARE(XSFlagNames(field(w, "Objeto").Flags), XSFlagNames(objetoFlags));
    if (!payload.isEmpty())
        QCOMPARE(field(w, "Objeto").Type.Class->Name(), payload);
    // Does not depend on the row: inside a page the items are a list of plain int, so the kind is
    // Int and the list mark is set.
    const TMessageClass *page = cls(kRuz, "PaginacaoOfint");
    QCOMPARE(field(page, "Itens").Type.Kind, TXSKind::Int);
    QVERIFY(field(page, "Itens").Type.List);
}

void TestSoapCargas::enumerationValues()
{
    const TTypeDef *situacao =
        RemClassRegistry().FindType(dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "SituacaoCarga", "WSCargas");
    QVERIFY(situacao);
    QCOMPARE(situacao->Kind, TTypeDefKind::Enumeration);
    // First value, last value and count together catch a value lost, added at either end or moved
    // from there.
    QCOMPARE(situacao->Values.first(), QStringLiteral("NaLogistica"));
    QCOMPARE(situacao->Values.size(), 17);
    QCOMPARE(situacao->Values.last(), QStringLiteral("PermiteCTeManual"));
    const TTypeDef *conta =
        RemClassRegistry().FindType(dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "TipoContaBanco", "WSCargas");
    // The whole list in its order, including a value with a letter outside ASCII, which must
    // survive registration unchanged.
    QCOMPARE(conta->Values, (QStringList{"Nenhum", "Corrente", QStringLiteral("Poupança"), "Salario"}));
}

// Required and nillable are independent. No flags means that the element must be present with a
// value; Nillable alone means that it must be present but may be nil; Optional alone means that it
// may be left out but not be nil.
void TestSoapCargas::requiredFields_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<TXSFlags>("flags");
    QTest::newRow("required") << "Booking"
                              << "ModeOfTransport" << TXSFlags{};
    QTest::newRow("required and nillable") << "Booking"
                                           << "ProtocolReferenceIntegration" << XSFlag::Nillable;
    QTest::newRow("required nillable record") << "BookingPortage"
                                              << "Freight" << XSFlag::Nillable;
    QTest::newRow("required date") << "BookingPortageFreight"
                                   << "BookingDate" << TXSFlags{};
    QTest::newRow("optional value elsewhere") << "CargaSituacao"
                                              << "ProtocoloCarga" << XSFlag::Optional;
}

void TestSoapCargas::requiredFields()
{
    QFETCH(QString, record);
    QFETCH(QString, field);
    QFETCH(TXSFlags, flags);
    // The fetched variable named field hides the helper function of that name, so the helper is
    // called with a leading "::".
    QCOMPARE(XSFlagNames(::field(cls(kCarga, record), field).Flags), XSFlagNames(flags));
}

void TestSoapCargas::loadRecordAsMessageObject()
{
    // Declared outside the block because the objects write their tags to it as they are destroyed,
    // at the block's end. It must outlive them.
    QStringList log;
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // Taken before the first object is built, to be compared once all of them are gone.
    const int before = TRemotable::InstanceCount();
    {
        // Built from the element class, which has no fields of its own: everything set below is
        // inherited from CargaIntegracao2.
        auto load =
            std::make_unique<LoggedMessage>(log, "CargaIntegracao", *rem.ClassByName("WSCargas", "CargaIntegracao"));
        load->SetValue("NumeroCarga", QStringLiteral("C-1001"));
        // Does not fit in 32 bits, whose unsigned maximum is 4294967295, so it needs the field to
        // be a Long.
        load->SetValue("ProtocoloCotacao", Q_INT64_C(5000000000));
        load->SetValue("AcondicionamentoCarga", QStringLiteral("Paletizado"));
        load->SetValues("Lacres", {QStringLiteral("L1"), QStringLiteral("L2")});
        // Ownership passes upwards: endereco is moved into destinatario, and that into load. Each
        // object is filled before its move, as the local pointer is empty afterwards.
        auto destinatario =
            std::make_unique<LoggedMessage>(log, "Destinatario", *rem.ClassByName("WSCargas", "Pessoa2"));
        auto endereco =
            std::make_unique<LoggedMessage>(log, "Destinatario.Endereco", *rem.ClassByName("WSCargas", "Endereco2"));
        endereco->SetValue("CEP", QStringLiteral("01001-000"));
        destinatario->SetObject("Endereco", std::move(endereco));
        load->SetObject("Destinatario", std::move(destinatario));
        // The tags carry the index, so the log shows that items of a list are destroyed from first
        // to last.
        for (const char *tag : {"Motoristas[0]", "Motoristas[1]"})
            load->AppendObject("Motoristas",
                               std::make_unique<LoggedMessage>(log, tag, *rem.ClassByName("WSCargas", "Motorista6")));
        auto nota =
            std::make_unique<LoggedMessage>(log, "NotasFiscais[0]", *rem.ClassByName("WSCargas", "NotaFiscal5"));
        // A decimal held as an object, two levels below the load, which shows that destruction
        // reaches through list items too.
        nota->SetObject("Cubagem", std::make_unique<LoggedDecimal>(log, "NotasFiscais[0].Cubagem", "1.25"));
        load->AppendObject("NotasFiscais", std::move(nota));
        // Setting a field to null still counts as specifying it, unlike never touching it. Origem,
        // which is not set anywhere here, stands for the second case.
        load->SetObject("ValorFrete", nullptr);
        QVERIFY(load->IsSpecified("ValorFrete") && !load->IsSpecified("Origem"));
        // a record of another namespace with the same XML name does not fit
        QVERIFY_THROWS_EXCEPTION(
            Exception, load->AppendObject(
                           "Motoristas", std::make_unique<TMessageObject>(*rem.ClassByName("WSCargas", "Motorista5"))));
    }
    // lists first in declaration order (Motoristas before NotasFiscais), then single records
    QCOMPARE(log, (QStringList{"CargaIntegracao", "Motoristas[0]", "Motoristas[1]", "NotasFiscais[0]",
                               "NotasFiscais[0].Cubagem", "Destinatario", "Destinatario.Endereco"}));
    // Back to the starting count: no counted object outlives the block. The log cannot show this
    // for the refused Motorista5, a plain message object without a tag.
    QCOMPARE(TRemotable::InstanceCount(), before);
}

QTEST_GUILESS_MAIN(TestSoapCargas)
#include "test_soap_cargas.moc"
