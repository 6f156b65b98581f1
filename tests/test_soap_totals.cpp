// The SOAP registry after the library's load: the totals of every kind of entry, per module and in all,
// and the same registry after an unload and a second load in one process.
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"
#include "tests/support/SoapSnapshot.h"

#include <QTest>

namespace {

// Counts the entries in the two SOAP registries and holds the numbers against fixed expectations.
// countsOf fills a Counts for one module or for all, and the table-driven slots compare it as a
// list or as single rows. Further slots check the order of registration, a fresh load after an
// unload, recovery from a load that throws, and the compiled-in tables against the descriptions
// they stand for. The registries belong to the whole process, so each slot that unloads the
// library loads it again as its last action before the final checks.
struct Counts {
    int interfaces = 0, operations = 0, methods = 0, params = 0;
    int typeClasses = 0, derivedTypeClasses = 0, elementClasses = 0;
    int enumerations = 0, lists = 0, aliases = 0, itemNames = 0;
};

// An empty module name switches the filter off and counts everything. Each filter yields 0 or 1,
// which is added to the counter directly.
Counts countsOf(const QString &module)
{
    Counts c;
    const TInvokableClassRegistry &inv = InvRegistry();
    for (const auto &e : inv.Interfaces())
        if (module.isEmpty() || e.Interface->Module == module) {
            ++c.interfaces;
            // Operations come from the interface definition, while methods and params count
            // separate registry entries. The two can differ: WSIntegracaoRavex has 49 operations
            // and no method entries.
            c.operations += int(e.Interface->Operations.size());
        }
    for (const auto &e : inv.Methods())
        c.methods += module.isEmpty() || e.Interface->Module == module;
    for (const auto &e : inv.Params())
        c.params += module.isEmpty() || e.Interface->Module == module;
    const TRemotableClassRegistry &rem = RemClassRegistry();
    for (const auto &e : rem.Classes()) {
        if (!module.isEmpty() && e.Class->Module() != module)
            continue;
        // The role has to be tested before the base: an element class has its type class as base,
        // so the next test would count it as a derived type class.
        if (e.Class->ClassRole() == TMessageClass::Role::Element)
            ++c.elementClasses;
        else if (e.Class->Base())
            ++c.derivedTypeClasses;
        else
            ++c.typeClasses;
    }
    for (const auto &e : rem.Types()) {
        if (!module.isEmpty() && e.Type->Module != module)
            continue;
        // A type of any further kind would be counted nowhere here; the row with the size of the
        // whole list in totals_data would then no longer equal the sum of the three.
        c.enumerations += e.Type->Kind == TTypeDefKind::Enumeration;
        c.lists += e.Type->Kind == TTypeDefKind::List;
        c.aliases += e.Type->Kind == TTypeDefKind::Alias;
    }
    // Item names are attributed to the module of the class that holds the list, as the entry
    // itself refers to a class.
    for (const auto &e : rem.ExternalProps())
        c.itemNames += module.isEmpty() || e.Class->Module() == module;
    return c;
}

} // namespace

// The slots run in this order, so the counting ones see the first load of the process, before any
// slot has unloaded it.
class TestSoapTotals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void modules_data();
    void modules();
    void totals_data();
    void totals();
    void registrationOrder();
    void secondLoadInOneProcess();
    void failedLoadRegistersNothingAndRetries_data();
    void failedLoadRegistersNothingAndRetries();
    void tablesRegisterAsTheirDescriptions();
};

void TestSoapTotals::initTestCase() { Library_Load(); }

void TestSoapTotals::cleanupTestCase() { Library_Unload(); }

void TestSoapTotals::modules_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QList<int>>("expected"); // interfaces, operations, methods, params, type classes (from the
                                              // remotable base), derived type classes, element classes,
                                              // enumerations, list types, aliases, list-item names
    QTest::newRow("WSCargas") << "WSCargas" << QList<int>{1, 101, 101, 187, 234, 0, 234, 91, 89, 0, 117};
    QTest::newRow("WSNFe") << "WSNFe" << QList<int>{1, 34, 34, 82, 87, 0, 87, 50, 30, 0, 32};
    QTest::newRow("WSCTe") << "WSCTe" << QList<int>{1, 42, 42, 110, 119, 0, 119, 62, 49, 0, 53};
    QTest::newRow("WSMDFe") << "WSMDFe" << QList<int>{1, 11, 11, 28, 47, 0, 47, 32, 17, 0, 21};
    // The one module with derived type classes: 15 from the remotable base and 29 from another
    // type class make 44, and each has its element class.
    QTest::newRow("ApisulLog") << "ApisulLog" << QList<int>{1, 12, 12, 23, 15, 29, 44, 0, 19, 0, 29};
    QTest::newRow("WSIntegracaoRavex") << "WSIntegracaoRavex" << QList<int>{3, 49, 0, 0, 31, 0, 4, 0, 16, 0, 6};
    // One operation gives two parameter entries, because the result is registered as a parameter
    // alongside the argument.
    QTest::newRow("WS_PamCard") << "WS_PamCard" << QList<int>{1, 1, 1, 2, 2, 0, 0, 0, 1, 0, 1};
    QTest::newRow("WS_CEP") << "WS_CEP" << QList<int>{1, 9, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    QTest::newRow("WS_MDE") << "WS_MDE" << QList<int>{1, 9, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    QTest::newRow("InvoiceCareServices1") << "InvoiceCareServices1" << QList<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0};
    QTest::newRow("U_RoterizacaoVisilogWS") << "U_RoterizacaoVisilogWS" << QList<int>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("WSIntegracaoSafeTrace") << "WSIntegracaoSafeTrace" << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("U_AverbacaoSeguroATM") << "U_AverbacaoSeguroATM" << QList<int>{1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Gathers the counts into one list, so that a single comparison covers them and a failure tells
// the index at which the lists differ.
void TestSoapTotals::modules()
{
    QFETCH(QString, module);
    QFETCH(QList<int>, expected);
    const Counts c = countsOf(module);
    // The order here must be that of the numbers in modules_data; swapping two of them would
    // compare unrelated counts.
    const QList<int> actual{c.interfaces,     c.operations,   c.methods, c.params,  c.typeClasses, c.derivedTypeClasses,
                            c.elementClasses, c.enumerations, c.lists,   c.aliases, c.itemNames};
    QCOMPARE(actual, expected);
}

void TestSoapTotals::totals_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    // The counts are taken while the rows are built, before totals runs for the first of them, so
    // the library must be loaded by then.
    const Counts c = countsOf(QString());
    const TInvokableClassRegistry &inv = InvRegistry();
    const TRemotableClassRegistry &rem = RemClassRegistry();
    QTest::newRow("interfaces") << c.interfaces << 15;
    QTest::newRow("default actions") << int(inv.DefaultActions().size()) << 15;
    QTest::newRow("invoke options") << int(inv.InvokeOptionEntries().size()) << 10;
    QTest::newRow("method entries") << c.methods << 201;
    QTest::newRow("parameter entries") << c.params << 432;
    // Cross-checks the three class rows that follow: 537 + 29 + 535 = 1,101, so each class falls
    // into one of the three groups.
    QTest::newRow("remotable classes") << int(rem.Classes().size()) << 1101;
    QTest::newRow("type classes from the remotable base") << c.typeClasses << 537;
    QTest::newRow("type classes from another type class") << c.derivedTypeClasses << 29;
    QTest::newRow("element classes") << c.elementClasses << 535;
    // Likewise 235 enumerations, 223 lists and 2 aliases make up the 460, which leaves no type of
    // another kind.
    QTest::newRow("other remotable types") << int(rem.Types().size()) << 460;
    QTest::newRow("enumerations") << c.enumerations << 235;
    QTest::newRow("list types") << c.lists << 223;
    QTest::newRow("string aliases") << c.aliases << 2;
    QTest::newRow("list-item names") << c.itemNames << 259;
    // One registration per entry above: 15 + 15 + 10 + 201 + 432 + 1,101 + 460 + 259.
    QTest::newRow("registrations") << SoapRegistrationCount() << 2493;
}

void TestSoapTotals::totals()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestSoapTotals::registrationOrder()
{
    // Interfaces in the link order of their modules; an element class right after its type class.
    QStringList modules;
    // Keeps each module at its first appearance, so the three interfaces of WSIntegracaoRavex add
    // one name to the list.
    for (const auto &e : InvRegistry().Interfaces())
        if (!modules.contains(e.Interface->Module))
            modules << e.Interface->Module;
    QCOMPARE(modules, ContractModules::Names());
    const TRemotableClassRegistry &rem = RemClassRegistry();
    const auto &classes = rem.Classes();
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i].Class->ClassRole() == TMessageClass::Role::Element) {
            // The comparison below looks at the entry before this one, which the first class does
            // not have.
            QVERIFY(i > 0);
            QCOMPARE(classes[i].Class->Base(), classes[i - 1].Class);
        }
}

void TestSoapTotals::secondLoadInOneProcess()
{
    // The snapshot is a list of strings, so it outlives the registries it was taken from.
    const QStringList first = SoapRegistrySnapshot();
    Library_Unload();
    QVERIFY(InvRegistry().Interfaces().empty()); // discarded whole; the accessor made an empty one
    QVERIFY(RemClassRegistry().Classes().empty());
    // The built-in types come with the new registry itself and do not wait for a module to
    // register.
    QVERIFY(!RemClassRegistry().BuiltinTypes().empty());
    Library_Load();
    QCOMPARE(SoapRegistrySnapshot(), first);
}

void TestSoapTotals::failedLoadRegistersNothingAndRetries_data()
{
    // Null and empty mean different things here: QByteArray() leaves the variable unset, while
    // QByteArray("") sets it to an empty value, which is one of the errors tested.
    QTest::addColumn<QByteArray>("providerSetting"); // of the logistics module, the sixth to register
    QTest::addColumn<bool>("interfaceTaken");        // ISDM of the ninth module registered beforehand
    QTest::addColumn<QString>("error");
    const QString ravex =
        "services/WSIntegracaoRavex.soap:4: the provider namespace of setting SoapNamespace/WSIntegracaoRavex "
        "(environment variable TALMA_SOAPNAMESPACE_WSINTEGRACAORAVEX) is ";
    QTest::newRow("empty setting") << QByteArray("") << false << ravex + "empty";
    QTest::newRow("setting not a URI") << QByteArray("ravex ws") << false << ravex + "\"ravex ws\", not a URI";
    QTest::newRow("interface registered already")
        << QByteArray() << true << "services/WS_MDE.soap:5: interface ISDM is registered already";
}

// Provokes an error in the middle of loading, checks that the registries are back to where they
// stood, then removes the cause and loads again in the same process.
void TestSoapTotals::failedLoadRegistersNothingAndRetries()
{
    QFETCH(QByteArray, providerSetting);
    QFETCH(bool, interfaceTaken);
    QFETCH(QString, error);
    Library_Unload();
    const char *variable = "TALMA_SOAPNAMESPACE_WSINTEGRACAORAVEX";
    if (!providerSetting.isNull())
        qputenv(variable, providerSetting);
    // Only the runtime is started, so that an entry can be placed in the registry ahead of the
    // modules.
    SoapRuntime::Initialize();
    if (interfaceTaken) {
        auto taken = std::make_unique<TInterfaceDef>();
        taken->Name = "ISDM";
        // The namespace differs from the one in the WS_MDE description; the name ISDM alone is
        // enough for the clash.
        InvRegistry().RegisterInterface(std::move(taken), "urn:outro", "utf-8");
    }
    // Taken after the interface was added by hand, so undoing the load must keep that entry and
    // remove only what the modules brought.
    const QStringList before = SoapRegistrySnapshot();
    try {
        ContractModules::Initialize();
        // Reached only if the load succeeds; it fails the slot and returns from it.
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), error);
    }
    QCOMPARE(SoapRegistrySnapshot(), before); // the five modules before it were taken back too
    qunsetenv(variable);
    if (interfaceTaken) {
        // Restarting the runtime throws away the registry with the hand-made ISDM, which would
        // make the next load fail in the same way.
        SoapRuntime::Finalize();
        SoapRuntime::Initialize();
    }
    ContractModules::Initialize(); // no counter was raised: every module registers
    QCOMPARE(SoapRegistrationCount(), 2493);
    // Takes down the manual start-up, modules first, so that Library_Load starts from nothing and
    // the next row finds the library loaded.
    ContractModules::Finalize();
    SoapRuntime::Finalize();
    Library_Load();
    QCOMPARE(SoapRegistrationCount(), 2493);
}

// Each module's compiled-in table registers what its description compiled at run time does, every field
// included; the table's classes, whose fields are read only when first used, know their field names before.
void TestSoapTotals::tablesRegisterAsTheirDescriptions()
{
    Library_Unload();
    Contract::TContractLibrary library(TALMA_SOURCE_DIR "/services");
    for (const QString &module : ContractModules::Names()) {
        // Each round starts from empty registries, so a snapshot holds one module only and the two
        // ways of registering it can be compared directly.
        SoapRuntime::Finalize();
        Contract::RegisterModule(library, module);
        // Names are copied out as text because the class objects vanish with the Finalize below,
        // before the table is registered.
        std::vector<std::pair<QString, QStringList>> fieldNames;
        for (const TRemClassEntry &e : RemClassRegistry().Classes()) {
            QStringList names;
            for (int i = 0; i < e.Class->FieldCount(); ++i)
                names << e.Class->Field(i).Name;
            fieldNames.emplace_back(e.Name, names);
        }
        const QStringList described = SoapRegistrySnapshot();
        SoapRuntime::Finalize();
        Contract::RegisterTable(ContractModules::Table(module));
        // Runs ahead of the second snapshot and asks only for counts and indexes, never for a
        // field itself, so the names are tested before this loop has read any field.
        for (const auto &[name, names] : fieldNames) {
            const TMessageClass *cls = RemClassRegistry().ClassByName(module, name);
            QVERIFY2(cls, qPrintable(name));
            QCOMPARE(cls->FieldCount(), names.size());
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(cls->FieldIndex(names[i]), i);
            // An unknown name must give -1 and not the index of some other field.
            QCOMPARE(cls->FieldIndex("SemCampo"), -1);
        }
        QCOMPARE(SoapRegistrySnapshot(), described);
    }
    // The last module of the loop is still registered on its own; it has to go before the whole
    // library is loaded.
    SoapRuntime::Finalize();
    Library_Load();
    QCOMPARE(SoapRegistrationCount(), 2493);
}

QTEST_MAIN(TestSoapTotals)
#include "test_soap_totals.moc"
