// The SOAP registry itself and the contract notation: built-in types, lookups, discarding, the .NET
// operation scheme and the notation's errors, on small descriptions written for the test.
#include "platform/Exceptions.h"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/ContractResolver.h"
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "tests/support/LargeContract.h"
#include "tests/support/SoapEntries.h"
#include "tests/support/SoapSnapshot.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/TMessageObject.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

// A small .NET module over one shared file, using every rule of the operation scheme.
const char *kShared = R"(# shared records
shared Comum
namespace Loja.Enumeradores
enum Situacao Aberta Fechada
namespace Loja.Dominio
record Cliente
  Nome string
  Contatos list:Contato
  Situacao Situacao
record Contato
  Fone string
  Principal boolean?
namespace Loja.Web
wrapper RetornoOfCliente Cliente
wrapper RetornoOfboolean boolean
)";

// The order of lines matters to the tests: operationScheme takes Salvar as the first method and
// Buscar as the second, and the generator rows expect errors on the fourth and fifth lines, where
// the two operations stand. Each class line maps a record to a pair of classes: Cliente becomes
// Cliente2, the type class, and Cliente, the element class whose base is Cliente2.
const char *kModule = R"(module Loja net
uses Comum
interface ILoja ns=@net encoding=utf-8 action={ns}ILoja/%operationName% style=document entries=net
op Salvar cliente:Cliente nome:string codigos:list:int situacao:Situacao ativo:boolean? arquivo:StreamBody total:int valor:decimal -> RetornoOfboolean
op Buscar -> RetornoOfCliente
namespace Loja.Dominio
class Cliente Cliente2 Cliente
class Contato Contato2 Contato
namespace Loja.Web
class RetornoOfCliente RetornoOfCliente2 RetornoOfCliente
class RetornoOfboolean RetornoOfboolean2 RetornoOfboolean
)";

// Maps the same shared records as Loja to other class names. Cliente2 is the type class of Cliente
// there but the element class here, so the two modules register together only if class names are
// kept apart by module. It declares no interface, so registering it twice can be refused only by
// its classes.
const char *kOther = R"(module Outra net
uses Comum
namespace Loja.Dominio
class Cliente Cliente3 Cliente2
class Contato Contato2 Contato
)";

// The registries are shared by the whole process, so each test starts and ends with them
// discarded. Tests declare the fixture before their library, message objects and pointers into the
// registries; being destroyed last, it keeps the registered classes alive while those are in use.
class Fixture {
public:
    Fixture()
    {
        // Clears what an earlier test may have left. Without it a second registration of Loja
        // would be refused as a duplicate.
        SoapRuntime::Finalize();
        write("Comum", kShared);
        write("Loja", kModule);
        write("Outra", kOther);
    }
    ~Fixture() { SoapRuntime::Finalize(); }
    // Replaces a file of the same name, which is how a test swaps its own text for the default
    // Loja. The name may hold a subdirectory, which must exist already. A QVERIFY that fails here
    // marks the test as failed but returns only from this method, so the test body still runs on.
    void write(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name + ".soap"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when f leaves scope, so a library that reads the
        // directory afterwards finds the whole text.
        f.write(text);
    }
    // Members go after the destructor's body has run, so the registries are discarded before the
    // descriptions are deleted.
    QTemporaryDir dir;
};

// Takes the CLR namespace as plain Latin-1 text, which suffices for the names used here.
QString dc(const char *clr) { return DotNet::DataContractNamespace(QString::fromLatin1(clr)); }

// The message of a module's refused registration; empty when it registered.
QString registrationError(Contract::TContractLibrary &library, const QString &module)
{
    try {
        // Only Exception is turned into text; another exception type would leave this helper and
        // reach the test.
        Contract::RegisterModule(library, module);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// Text fields F0, F1, ..., counting how often they are read.
class CountingSource final : public TFieldSource {
public:
    explicit CountingSource(int count) : m_count(count) {}
    static QString Name(int i) { return QStringLiteral("F%1").arg(i); }
    // Appends the fields in index order, so position i holds the name for which IndexOf returns i.
    // The class under test relies on that agreement, since it may ask for an index before it has
    // read the fields and again after. The counters are mutable because reading is a const
    // operation.
    void Fill(int key, std::vector<TFieldDef> &fields) const override
    {
        ++Reads;
        LastKey = key;
        for (int i = 0; i < m_count; ++i)
            fields.push_back({Name(i), {}, 0, {}});
    }
    // Leaves Reads untouched: a test can therefore tell a name answered by the source from one
    // that made the class read its fields. Returns -1 for a name outside F0 to F(count-1).
    int IndexOf(int, QStringView name) const override
    {
        for (int i = 0; i < m_count; ++i)
            if (name == Name(i))
                return i;
        return -1;
    }
    // Atomic because fieldsReadOnceAcrossThreads uses one source from eight threads. LastKey
    // starts at -1, which no test passes as a key, so a key that was handed on can be told from
    // none at all.
    mutable std::atomic<int> Reads = 0, LastKey = -1;

private:
    int m_count;
};

// "M.A" registers class A of module M in urn:t, its XML name its name; an empty text stands for no class.
void registerClasses(const QStringList &classes)
{
    std::vector<TXSClassRegistration> batch;
    for (const QString &c : classes) {
        // "M.A" splits at the first dot into module "M" and name "A"; an empty text gives two
        // empty parts, and the null class below is what marks it as faulty.
        const QString module = c.section('.', 0, 0), name = c.section('.', 1);
        batch.push_back(
            {c.isEmpty() ? nullptr : std::make_unique<TMessageClass>(module, "urn:t", name, name), "urn:t", name, {}});
    }
    // The whole list goes in as one batch, so a fault in a single element concerns all the others
    // too. Tests that need separate registrations call this helper once for each class.
    RemClassRegistry().RegisterXSClasses(std::move(batch));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test itself: it fills the table for the slot of the same name, which then runs once for each
// row.
class TestSoapRegistry : public QObject {
    Q_OBJECT
private slots:
    void createdWithBuiltinTypes();
    void discardedWhole();
    void registryRefusesFaults();
    void operationScheme_data();
    void operationScheme();
    void typesOfAModule();
    void eachModuleHasItsOwnClasses();
    void notationErrors_data();
    void notationErrors();
    void generatorStopsAtAMalformedFile_data();
    void generatorStopsAtAMalformedFile();
    void moduleRegisteredWholeOrNotAtAll();
    void resolvingRegistersNothing();
    void largeRecordsAndDeepChains_data();
    void largeRecordsAndDeepChains();
    void classesRegisteredAtOnce_data();
    void classesRegisteredAtOnce();
    void lookupsFollowRegistrationsAndRollBacks();
    void fieldsReadWhenFirstUsed_data();
    void fieldsReadWhenFirstUsed();
    void fieldsOfASourceTakeNoClash();
    void fieldsReadOnceAcrossThreads();
    void namespaceUris_data();
    void namespaceUris();
};

void TestSoapRegistry::createdWithBuiltinTypes()
{
    SoapRuntime::Finalize();
    const TRemotableClassRegistry &rem = RemClassRegistry(); // created on first use
    for (const char *name : {"string", "int", "long", "boolean", "decimal", "dateTime", "anyType", "unsignedByte"})
        QVERIFY2(rem.FindType(XSDNamespace(), name), name);
    QCOMPARE(rem.FindType(XSDNamespace(), "dateTime")->Item.Kind, TXSKind::DateTime);
    // The built-in types answer to FindType but are not listed in Types(), so an empty list means
    // that nothing was registered by a module. The tests below that expect empty registries depend
    // on this.
    QVERIFY(rem.Classes().empty() && rem.Types().empty());
}

void TestSoapRegistry::discardedWhole()
{
    Fixture f;
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Loja");
    // Shows that both registries hold something first, since the checks for emptiness after
    // Finalize would prove nothing on registries that were never filled.
    QVERIFY(InvRegistry().Interface("ILoja"));
    QVERIFY(!RemClassRegistry().Classes().empty());
    SoapRuntime::Finalize();
    // The registries are asked for again through their accessors instead of through references
    // kept from before Finalize, which would refer to discarded objects.
    QVERIFY(!InvRegistry().Interface("ILoja"));
    QVERIFY(RemClassRegistry().Classes().empty() && RemClassRegistry().Types().empty());
    QVERIFY(RemClassRegistry().ExternalProps().empty() && InvRegistry().Params().empty());
}

void TestSoapRegistry::registryRefusesFaults()
{
    SoapRuntime::Finalize();
    TInvokableClassRegistry &inv = InvRegistry();
    auto def = std::make_unique<TInterfaceDef>();
    def->Name = "IDuplo";
    // Ownership passes to the registry. The returned pointer is what later calls use to name the
    // interface, so it stays useful only until Finalize.
    const TInterfaceDef *registered = inv.RegisterInterface(std::move(def), "urn:a", "utf-8");
    auto again = std::make_unique<TInterfaceDef>();
    again->Name = "IDuplo";
    QVERIFY_THROWS_EXCEPTION(Exception, inv.RegisterInterface(std::move(again), "urn:a", "utf-8"));
    // A definition that was never registered is refused by the calls that add to an interface;
    // otherwise an entry would hang on an object the registry does not own.
    TInterfaceDef stranger;
    QVERIFY_THROWS_EXCEPTION(Exception, inv.RegisterDefaultSOAPAction(&stranger, QString()));
    QVERIFY_THROWS_EXCEPTION(Exception, inv.RegisterMethodInfo(&stranger, "x", {}, {}, 0));
    // An empty action is still a registered one: the optional then holds a value, while an
    // interface given no options yields an empty optional. Callers must test for presence and not
    // for empty text.
    inv.RegisterDefaultSOAPAction(registered, QString());
    QVERIFY(inv.DefaultSOAPAction(registered).has_value());
    QVERIFY(!inv.InvokeOptions(registered).has_value()); // the registry's default, RPC

    TRemotableClassRegistry &rem = RemClassRegistry();
    const TMessageClass *cls =
        rem.RegisterXSClass(std::make_unique<TMessageClass>("M", "urn:a", "A2", "A"), "urn:a", "A2", "A");
    // The same module, namespace and names as the class just registered, in a new object: it is
    // the name within the module that clashes, not the pointer.
    QVERIFY_THROWS_EXCEPTION(
        Exception, rem.RegisterXSClass(std::make_unique<TMessageClass>("M", "urn:a", "A2", "A"), "urn:a", "A2", "A"));
    // The class is registered but has no field of this name. Options for a field that does not
    // exist are refused at once, so a misspelt name cannot go unnoticed.
    QVERIFY_THROWS_EXCEPTION(Exception, rem.RegisterExternalPropName(cls, "SemCampo", "[ArrayItemName=\"x\"]"));
    TMessageClass unregistered("M", "urn:a", "B", "B");
    QVERIFY_THROWS_EXCEPTION(Exception, rem.RegisterExternalPropName(&unregistered, "x", "[ArrayItemName=\"x\"]"));
    // This test has no Fixture to tidy up after it, so it discards its own registrations.
    SoapRuntime::Finalize();
}

void TestSoapRegistry::operationScheme_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("entries"); // name|info|flags
    const QString net = DotNet::DefaultServiceNamespace();
    // Salvar has eight parameters, of which six get an entry. A record or a list carries its
    // namespace and is nillable, a string and a boolean? are only nillable, an enumeration and the
    // stream body carry a namespace without a flag. The result adds the seventh entry, under the
    // method's name followed by Result.
    QTest::newRow("Salvar") << "Salvar"
                            << QStringList{
                                   "cliente|[Namespace=\"" + dc("Loja.Dominio") + "\"]|Nillable",
                                   "nome||Nillable",
                                   "codigos|[Namespace=\"" + DotNet::SerializationArraysNamespace() +
                                       "\", ArrayItemName=\"int\"]|Nillable",
                                   "situacao|[Namespace=\"" + dc("Loja.Enumeradores") + "\"]|none",
                                   "ativo||Nillable",
                                   "arquivo|[Namespace=\"" + DotNet::MessageNamespace() + "\"]|none",
                                   "SalvarResult|[Namespace=\"" + dc("Loja.Web") + "\"]|Nillable",
                               };
    // Without parameters only the result entry remains.
    QTest::newRow("Buscar") << "Buscar" << QStringList{"BuscarResult|[Namespace=\"" + dc("Loja.Web") + "\"]|Nillable"};
}

void TestSoapRegistry::operationScheme()
{
    QFETCH(QString, method);
    QFETCH(QStringList, entries);
    Fixture f;
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Loja");
    const TInterfaceEntry *e = InvRegistry().Interface("ILoja");
    QCOMPARE(e->Namespace, DotNet::DefaultServiceNamespace());
    // Of the two placeholders in the action, {ns} is replaced on registration by the interface's
    // namespace, while %operationName% stays in the stored text.
    QCOMPARE(*InvRegistry().DefaultSOAPAction(e->Interface),
             DotNet::DefaultServiceNamespace() + "ILoja/%operationName%");
    const auto methods = InvRegistry().MethodEntries(e->Interface);
    QCOMPARE(methods.size(), size_t(2));
    // Methods come back in the order of the op lines, so the index follows from the description.
    const TMethodEntry *m = methods[method == "Salvar" ? 0 : 1];
    QCOMPARE(m->Info, QStringLiteral("[ReturnName=\"%1Result\"]").arg(method));
    QCOMPARE(m->ResultFlags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    const QStringList actual = ParamEntryLines(e->Interface, method);
    QCOMPARE(actual, entries); // plain int and plain decimal get none
}

void TestSoapRegistry::typesOfAModule()
{
    Fixture f;
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Loja");
    const TRemotableClassRegistry &rem = RemClassRegistry();
    QStringList classes;
    for (const auto &c : rem.Classes())
        classes << c.Name + '/' + c.ExternalName;
    // Four class lines give eight classes, in the order of the lines and with the type class ahead
    // of the element class in each pair. FindClass depends on this order when both share one XML
    // name.
    QCOMPARE(classes, (QStringList{"Cliente2/Cliente", "Cliente/Cliente", "Contato2/Contato", "Contato/Contato",
                                   "RetornoOfCliente2/RetornoOfCliente", "RetornoOfCliente/RetornoOfCliente",
                                   "RetornoOfboolean2/RetornoOfboolean", "RetornoOfboolean/RetornoOfboolean"}));
    QStringList types;
    for (const auto &t : rem.Types())
        types << t.Name + '@' + t.Namespace;
    // Besides the enumeration, types arise from use: a list of records becomes an array in the
    // record's own namespace, a list of int one in the serializer's array namespace, and
    // StreamBody one in the message namespace.
    QCOMPARE(types, (QStringList{"Situacao@" + dc("Loja.Enumeradores"), "ArrayOfContato@" + dc("Loja.Dominio"),
                                 "ArrayOfint@" + DotNet::SerializationArraysNamespace(),
                                 "StreamBody@" + DotNet::MessageNamespace()}));
    QCOMPARE(rem.FindType(dc("Loja.Enumeradores"), "Situacao")->Values, (QStringList{"Aberta", "Fechada"}));
    const TMessageClass *cliente = rem.FindClass(dc("Loja.Dominio"), "Cliente");
    QCOMPARE(cliente->Name(), QStringLiteral("Cliente2")); // the type class comes first
    QCOMPARE(rem.ExternalPropOptions(cliente, "Contatos"), QStringLiteral("[ArrayItemName=\"Contato\"]"));
    // Just one property has options, the list field Contatos. The list parameter codigos carries
    // its ArrayItemName on the parameter entry instead and so does not count here.
    QCOMPARE(rem.ExternalProps().size(), size_t(1));
    const TMessageClass *contato = rem.FindClass(dc("Loja.Dominio"), "Contato");
    // A string field is optional and nillable without any mark in the description; compare the
    // enumeration below, which as a value type is only optional.
    QCOMPARE(contato->Field(0).Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    QCOMPARE(contato->Field(1).Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable)); // boolean?
    QCOMPARE(cliente->Field(2).Flags, XSFlag::Optional);                              // enumeration
    // The payload Objeto and the text Mensagem come from the wrapper notation, not from field
    // lines, so their positions are looked up by name.
    const TMessageClass *retorno = rem.FindClass(dc("Loja.Web"), "RetornoOfboolean");
    QCOMPARE(retorno->Field(retorno->FieldIndex("Objeto")).Flags, XSFlag::Optional); // a value payload
    QCOMPARE(retorno->Field(retorno->FieldIndex("Mensagem")).Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
}

void TestSoapRegistry::eachModuleHasItsOwnClasses()
{
    Fixture f;
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Loja");
    Contract::RegisterModule(library, "Outra");
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // Two modules with a type class and an element class each make four entries under one
    // namespace and XML name. Passing the module to FindClass is what picks the right pair.
    QCOMPARE(rem.ClassEntries(dc("Loja.Dominio"), "Cliente").size(), size_t(4));
    const TMessageClass *loja = rem.FindClass(dc("Loja.Dominio"), "Cliente", "Loja");
    const TMessageClass *outra = rem.FindClass(dc("Loja.Dominio"), "Cliente", "Outra");
    QCOMPARE(loja->Name(), QStringLiteral("Cliente2"));
    QCOMPARE(outra->Name(), QStringLiteral("Cliente3"));
    // fields refer to the module's own classes
    QCOMPARE(outra->Field(1).Type.Class, rem.FindClass(dc("Loja.Dominio"), "Contato", "Outra"));
    // Both classes are called Contato2, yet they are separate objects. A field bound through a
    // lookup without the module would point into whichever module was registered first.
    QVERIFY(outra->Field(1).Type.Class != loja->Field(1).Type.Class);
    // The role belongs to the class within its module: in Loja the same name is the type class.
    QCOMPARE(rem.ClassByName("Outra", "Cliente2")->ClassRole(), TMessageClass::Role::Element);
}

void TestSoapRegistry::notationErrors_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QString>("error");
    // Two lines long, so whatever a row appends starts on the description's third line; the
    // positions in the expected errors are counted from there. Adding a line here would shift
    // nearly all of them.
    const QByteArray head = "module Loja net\nuses Comum\n";
    QTest::newRow("unknown declaration") << head + "enumeration X a b\n"
                                         << "Loja.soap:3: unknown declaration";
    QTest::newRow("no convention") << QByteArray("module Loja\n") << "Loja.soap:1: module needs its convention";
    QTest::newRow("field outside a record") << head + "  Nome string\n"
                                            << "Loja.soap:3: an indented field line outside a record";
    QTest::newRow("unknown type") << head + "namespace Loja.Web\nrecord X\n  Y Inexistente\nclass X X2 X\n"
                                  << "Loja.soap:5: unknown type Inexistente";
    // Contato is described in the shared file, so the name resolves, but this module gives it no
    // class. The fault belongs to the module as a whole, and the expected text therefore names no
    // line.
    QTest::newRow("record without class") << head + "namespace Loja.Web\nrecord X\n  Y Contato\nclass X X2 X\n"
                                          << "module Loja holds no class for Contato";
    // The shared file has Contato in Loja.Dominio and the row adds one in Loja.Outro. Neither is
    // the namespace of preference, although the second is the one the using record stands in.
    QTest::newRow("ambiguous name") << head +
                                           "namespace Loja.Outro\nrecord Contato\nrecord X\n  Y Contato\nclass X X2 X\n"
                                    << "Loja.soap:6: Contato is in 2 namespaces: name one";
    QTest::newRow("unknown flag") << head + "namespace Loja.Web\nrecord X\n  Y string obrigatorio\nclass X X2 X\n"
                                  << "Loja.soap:5: unknown flag obrigatorio";
    QTest::newRow("parameter without type")
        << head + "interface I ns=@net encoding= action= style=rpc entries=none\nop A b\n"
        << "Loja.soap:4: parameter \"b\" is not name:type";
    QTest::newRow("no style") << head + "interface I ns=@net encoding= action= entries=none\n"
                              << "Loja.soap:3: style= is missing";
    QTest::newRow("class named twice")
        << head + "namespace Loja.Dominio\nclass Cliente Cliente2 Cliente\nclass Contato Cliente2 Contato\n"
        << "the name Cliente2 is used twice";
    QTest::newRow("provider not declared") << head + "namespace @provider\nrecord X\nclass X X\n"
                                           << "module Loja declares no provider namespace";
    QTest::newRow("record not described") << head + "namespace Loja.Web\nclass Nada Nada2 Nada\n"
                                          << "Loja.soap:4: no record Nada";
    // One line, so the operations that follow it begin on the fourth.
    const QByteArray rpc = "interface I ns=@net encoding= action= style=rpc entries=none\n";
    // Includes its only operation, A, on the fourth line; an entry appended by a row is on the
    // fifth and may refer to A alone.
    const QByteArray explicitEntries =
        "interface I ns=@net encoding= action= style=rpc entries=explicit\nop A x:string\n";
    // The repeat is reported at the shared file's line, not at the module's, although it is the
    // module that adds the second description.
    QTest::newRow("enumeration of a shared file described again")
        << head + "namespace Loja.Enumeradores\nenum Situacao Aberta\n"
        << "Comum.soap:4: enumeration Situacao is described twice";
    QTest::newRow("enumeration twice in one file") << head + "namespace Loja.Web\nenum F a\nenum F b\n"
                                                   << "Loja.soap:5: enumeration F is described twice (first in";
    QTest::newRow("enumeration value twice") << head + "namespace Loja.Web\nenum F x x\n"
                                             << "Loja.soap:4: value x of enumeration F is listed twice";
    // Different parameters do not make another operation: the name alone must be unique within the
    // interface. The operation B in between shows that the repeat need not follow directly.
    QTest::newRow("operation twice") << head + rpc + "op A\nop B\nop A x:string\n"
                                     << "Loja.soap:6: operation A is declared twice (first on line 4)";
    QTest::newRow("parameter twice") << head + rpc + "op A x:string y:int x:int\n"
                                     << "Loja.soap:4: parameter x of A is declared twice";
    QTest::newRow("method entry without operation") << head + explicitEntries + "method B return=r flags=optional\n"
                                                    << "Loja.soap:5: interface I has no operation B";
    QTest::newRow("parameter entry without operation") << head + explicitEntries + "param B x flags=nillable\n"
                                                       << "Loja.soap:5: interface I has no operation B";
    QTest::newRow("empty interface namespace") << head + "interface I ns= encoding= action= style=rpc entries=none\n"
                                               << "Loja.soap:3: ns= is empty";
    QTest::newRow("empty entry namespace") << head + explicitEntries + "param A x ns= flags=nillable\n"
                                           << "Loja.soap:5: ns= is empty";
    // Leaving the default out makes the line too short, so it is refused for its word count before
    // the text could be judged as a URI. The next row has the word and fails on its form.
    QTest::newRow("empty provider default") << head + "provider SoapNamespace/Loja\n"
                                            << "Loja.soap:3: provider needs more words";
    QTest::newRow("provider default not a URI")
        << head + "provider SoapNamespace/Loja exemplo.com/ws\n"
        << "Loja.soap:3: the provider's default namespace exemplo.com/ws is not a URI";
    QTest::newRow("interface twice") << head + rpc + rpc
                                     << "Loja.soap:4: interface I is declared twice (first on line 3)";
    QTest::newRow("field twice") << head + "namespace Loja.Web\nrecord X\n  Y string\n  Y int\nclass X X2 X\n"
                                 << "Loja.soap:6: field Y of record X is declared twice";
    // Inherited names count as taken, even with another type, because a class looks up its own
    // fields and those of its base by the same names.
    QTest::newRow("field of the base again")
        << head + "namespace Loja.Web\nrecord B\n  Y string\nrecord X : B\n  Y int\nclass B B2 B\nclass X X2 X\n"
        << "Loja.soap:7: record X declares Y, which its base B has already";
    // The loop runs over two records, A to B and back to A, and is reported at the first of them.
    // Following bases without such a check would not end.
    QTest::newRow("record deriving from itself")
        << head + "namespace Loja.Web\nrecord A : B\nrecord B : A\nclass A A2 A\nclass B B2 B\n"
        << "Loja.soap:4: record A derives from itself";
}

void TestSoapRegistry::notationErrors()
{
    QFETCH(QByteArray, module);
    QFETCH(QString, error);
    Fixture f;
    // Overwrites the module the fixture wrote; the shared file stays, so the rows can refer to its
    // records.
    f.write("Loja", module);
    Contract::TContractLibrary library(f.dir.path());
    try {
        Contract::RegisterModule(library, "Loja");
        // Reached only if the faulty module registered. QFAIL returns from the test, so the checks
        // on the registries are then not run.
        QFAIL("no exception");
    } catch (const Exception &e) {
        // Looks for the expected text anywhere in the message, so a row may give just the part
        // that matters and what surrounds it may vary.
        QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
    }
    QVERIFY(InvRegistry().Interfaces().empty()); // nothing registered from a faulty description
    QVERIFY(RemClassRegistry().Classes().empty());
}

// The build runs the generator over the descriptions: a malformed one stops it with its file and line, and
// no tables are written.
void TestSoapRegistry::generatorStopsAtAMalformedFile_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QString>("error");
    QTest::newRow("sound") << QByteArray(kModule) << QString();
    // Renames the second parameter to the name of the first, which leaves the line count as it
    // was, so the error is still on the line of Salvar.
    QTest::newRow("parameter twice") << QByteArray(kModule).replace("nome:string", "cliente:string")
                                     << "services/Loja.soap:4: parameter cliente of Salvar is declared twice";
    QTest::newRow("unknown type") << QByteArray(kModule).replace("-> RetornoOfCliente", "-> Inexistente")
                                  << "services/Loja.soap:5: unknown type Inexistente";
}

void TestSoapRegistry::generatorStopsAtAMalformedFile()
{
    QFETCH(QByteArray, module);
    QFETCH(QString, error);
    Fixture f;
    QVERIFY(QDir(f.dir.path()).mkdir("services"));
    f.write("services/Comum", kShared);
    f.write("services/Loja", module);
    QProcess gen;
    // The generator gets relative paths and runs in the temporary directory, which is why its
    // messages begin with services/ and its output lands beside the descriptions.
    gen.setWorkingDirectory(f.dir.path());
    // The program's path comes from the build as a macro. The output file is the first argument,
    // followed by the descriptions, the shared one ahead of the module that uses it.
    gen.start(TALMA_SOAPGEN, {"tables.cpp", "services/Comum.soap", "services/Loja.soap"});
    // False as well when the program could not be started; the limit is one minute.
    QVERIFY(gen.waitForFinished(60000));
    const QString stderrText = QString::fromUtf8(gen.readAllStandardError());
    // An empty expected error stands for success, so this and the next check tie three things
    // together: a sound description gives exit code 0 and a file, a faulty one gives neither.
    QCOMPARE(gen.exitCode() == 0, error.isEmpty());
    QCOMPARE(QFile::exists(f.dir.filePath("tables.cpp")), error.isEmpty());
    QVERIFY2(stderrText.startsWith(error), qPrintable(stderrText));
}

void TestSoapRegistry::moduleRegisteredWholeOrNotAtAll()
{
    Fixture f;
    // a second module declaring an interface already registered: refused before anything of it is registered
    f.write("Segunda", QByteArray(kOther).replace("module Outra", "module Segunda") +
                           "interface ILoja ns=@net encoding=utf-8 action= style=rpc entries=none\n");
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Loja");
    // Taken with Loja registered, so the comparisons below also notice a refused or undone module
    // that damages the entries of another.
    const QStringList before = SoapRegistrySnapshot();
    const QString refused = registrationError(library, "Segunda");
    // The interface was appended to the five lines of the other module, hence the sixth. Its
    // classes are in order and new to the registry; had they been registered before the interface
    // was checked, the snapshot would differ.
    QVERIFY2(refused.contains("Segunda.soap:6: interface ILoja is registered already"), qPrintable(refused));
    QCOMPARE(SoapRegistrySnapshot(), before);
    // taken back when registering itself fails midway
    const auto inv = InvRegistry().Mark();
    const auto rem = RemClassRegistry().Mark();
    Contract::RegisterModule(library, "Outra");
    // Makes sure that registering shows in the snapshot, without which the equality after the
    // rollback would say nothing.
    QVERIFY(SoapRegistrySnapshot() != before);
    InvRegistry().RollBack(inv);
    RemClassRegistry().RollBack(rem);
    QCOMPARE(SoapRegistrySnapshot(), before);
    // The snapshot covers what is listed; this asks the lookup by name, which must forget the
    // class too.
    QVERIFY(!RemClassRegistry().ClassByName("Outra", "Cliente3"));
    Contract::RegisterModule(library, "Outra"); // and it registers again afterwards
    QVERIFY(RemClassRegistry().ClassByName("Outra", "Cliente3"));
    // a module without interfaces registered twice: refused by its classes
    const QStringList once = SoapRegistrySnapshot();
    const QString again = registrationError(library, "Outra");
    QVERIFY2(again.contains("Outra.soap:4: class Cliente3 of Outra is registered already"), qPrintable(again));
    QCOMPARE(SoapRegistrySnapshot(), once);
}

// A module resolved but not registered: its objects are built and linked to one another, and the
// registries are left as they were, also for a module registered already (clashes are the registrar's).
void TestSoapRegistry::resolvingRegistersNothing()
{
    Fixture f;
    Contract::TContractLibrary library(f.dir.path());
    // Compiled once and kept for both rounds: the first resolves the table while the registries
    // are empty, the second after the same table was registered.
    const Contract::TCompiledModule compiled = Contract::CompileModule(library, "Loja");
    const QStringList empty = SoapRegistrySnapshot();
    for (const bool registeredBefore : {false, true}) {
        if (registeredBefore)
            Contract::RegisterTable(compiled.Table());
        const QStringList before = SoapRegistrySnapshot();
        {
            // The inner block ends the resolved module's life before the second comparison, so its
            // destruction is checked as well as its creation.
            const Contract::TResolvedModule m = Contract::Resolve(compiled.Table());
            QCOMPARE(m.Module, QStringLiteral("Loja"));
            QCOMPARE(m.Classes.size(), compiled.Classes.size());
            QCOMPARE(m.Types.size(), compiled.Types.size());
            QCOMPARE(m.Interfaces.size(), size_t(1));
            QCOMPARE(m.Interfaces[0]->Name, QStringLiteral("ILoja"));
            // Searches the resolved module's own list and not the registry, which in the second
            // round holds classes with the same names. Returns null when there is none.
            const auto named = [&m](const QString &name) -> const TMessageClass * {
                for (const auto &c : m.Classes)
                    if (c->Name() == name)
                        return c.get();
                return nullptr;
            };
            const TMessageClass *cliente = named("Cliente2");
            QVERIFY(cliente && named("Contato2"));
            // Compared by address. In the second round the registry has a Contato2 of its own, and
            // a resolver that linked to it would fail here.
            QCOMPARE(cliente->Field(1).Type.Class, named("Contato2")); // the module's own, not the registry's
            QCOMPARE(named("Cliente")->Base(), cliente);
            QCOMPARE(SoapRegistrySnapshot(), before);
        }
        QCOMPARE(SoapRegistrySnapshot(), before); // and nothing left behind once it is dropped
        // Equal to the empty snapshot in the first round and different in the second, which
        // confirms that the second really ran with the module registered.
        QCOMPARE(SoapRegistrySnapshot() == empty, !registeredBefore);
    }
}

// A record of many fields and a long chain of derived records: each is built, registered and looked up in
// time linear in its size (a lookup that scanned the fields or recounted the chain would take minutes here).
void TestSoapRegistry::largeRecordsAndDeepChains_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fieldsEach");
    QTest::newRow("80,000 fields in one record") << 1 << 80000;
    QTest::newRow("a chain 100,000 records deep") << 100000 << 1;
}

void TestSoapRegistry::largeRecordsAndDeepChains()
{
    QFETCH(int, records);
    QFETCH(int, fieldsEach);
    Fixture f;
    f.write("Grande", LargeContract(records, fieldsEach));
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Grande");
    // 80,000 in the first row and 100,000 in the second, where each record adds one field to those
    // of its bases.
    const int total = records * fieldsEach;
    const TMessageClass *last = RemClassRegistry().ClassByName("Grande", "R" + QString::number(records - 1));
    QCOMPARE(last->FieldCount(), total);
    // Names are made of the record's number and the field's number within it: the last is F0_79999
    // for the single record and F99999_0 for the chain.
    const QString firstName = "F0_0", lastName = QStringLiteral("F%1_%2").arg(records - 1).arg(fieldsEach - 1);
    QCOMPARE(last->FieldIndex(firstName), 0);
    QCOMPARE(last->FieldIndex(lastName), total - 1);
    // Asks for each field by position and back by name, in the chain from the deepest class, so
    // nearly all the answers come from a base.
    for (int i = 0; i < total; ++i)
        QCOMPARE(last->FieldIndex(last->Field(i).Name), i);
    const TMessageClass *root = RemClassRegistry().ClassByName("Grande", "R0");
    QCOMPARE(root->FieldIndex(lastName), records > 1 ? -1 : total - 1); // a base does not see its descendants' fields
    // The message refers to a class the registry owns; being declared after the fixture, it is
    // gone before the registries are discarded.
    TMessageObject message(*last);
    // The first and the last field are both set before either is read, so two names sharing one
    // slot would show.
    message.SetValue(firstName, QStringLiteral("primeiro"));
    message.SetValue(lastName, QStringLiteral("último"));
    QCOMPARE(message.Value(firstName).toString(), QStringLiteral("primeiro"));
    QCOMPARE(message.Value(lastName).toString(), QStringLiteral("último"));
}

void TestSoapRegistry::classesRegisteredAtOnce_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QString>("error"); // empty: registered
    // B is given before A on purpose: the result must keep the order of the batch, not an
    // alphabetical one.
    QTest::newRow("distinct names") << QStringList() << QStringList{"M.B", "M.A", "N.A"} << QString();
    // Both are called A and share the XML name too; only the module differs, and that is enough.
    QTest::newRow("another module's name") << QStringList{"N.A"} << QStringList{"M.A"} << QString();
    QTest::newRow("a name twice") << QStringList() << QStringList{"M.A", "M.B", "M.A"}
                                  << "Class A of M is registered twice";
    // M.A is in order and comes first in the batch, so this row fails if classes are entered one
    // by one until the clash.
    QTest::newRow("a name registered before")
        << QStringList{"M.B"} << QStringList{"M.A", "M.B"} << "Class B of M is registered twice";
    QTest::newRow("no class") << QStringList() << QStringList{"M.A", ""} << "No class given";
}

void TestSoapRegistry::classesRegisteredAtOnce()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, batch);
    QFETCH(QString, error);
    SoapRuntime::Finalize();
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // One call each, so that they are in the registry already when the batch arrives.
    for (const QString &c : before)
        registerClasses({c});
    try {
        registerClasses(batch);
        QVERIFY2(error.isEmpty(), "no exception");
    } catch (const Exception &e) {
        QVERIFY2(!error.isEmpty() && e.Message().startsWith(error), qPrintable(e.Message()));
    }
    // in their order, or none of them
    const QStringList expected = error.isEmpty() ? before + batch : before;
    QStringList registered;
    for (const TRemClassEntry &e : rem.Classes())
        registered << e.Class->Module() + '.' + e.Name;
    QCOMPARE(registered, expected);
    // Goes over the refused names as well, since those must not be found through any lookup.
    for (const QString &c : batch + before) {
        if (c.isEmpty())
            continue;
        const QString module = c.section('.', 0, 0), name = c.section('.', 1);
        const TMessageClass *cls = rem.ClassByName(module, name);
        QCOMPARE(cls != nullptr, expected.contains(c));
        // Holds for refused classes too: both lookups then give null.
        QCOMPARE(rem.FindClass("urn:t", name, module), cls);
        // The dot belongs to the prefix, so a module is not taken for another whose name merely
        // begins with the same letters.
        QCOMPARE(rem.HasClassesOf(module), std::any_of(expected.begin(), expected.end(),
                                                       [&](const QString &e) { return e.startsWith(module + '.'); }));
    }
    SoapRuntime::Finalize();
}

// The lookups by name are built from the entries when asked: whatever was registered or taken back in between,
// they answer for the entries there are.
void TestSoapRegistry::lookupsFollowRegistrationsAndRollBacks()
{
    SoapRuntime::Finalize();
    TRemotableClassRegistry &rem = RemClassRegistry();
    // Every class gets the same XML name X, and the types below the same name T, so the lookups by
    // XML name have several candidates and the module decides.
    const auto reg = [&](const char *module, const char *name) {
        return rem.RegisterXSClass(std::make_unique<TMessageClass>(module, "urn:t", name, "X"), "urn:t", name, "X");
    };
    const auto type = [&](const char *module) {
        auto t = std::make_unique<TTypeDef>();
        t->Kind = TTypeDefKind::Alias;
        t->Module = module;
        t->Name = t->XmlName = "T";
        return rem.RegisterXSInfo(std::move(t), "urn:t", "T");
    };
    // Marks are taken at three points and always rolled back to from a later state, the innermost
    // first.
    const auto start = rem.Mark();
    const TMessageClass *a = reg("M", "A");
    const TTypeDef *ta = type("M");
    // Asking here makes the registry build its index with only A in it; the next registrations
    // must then be added to an index that exists.
    QCOMPARE(rem.FindClass("urn:t", "X"), a); // looked up: indexed
    const auto afterA = rem.Mark();
    const TMessageClass *b = reg("N", "B");
    reg("N", "C");
    type("N");
    // A, B and C: the two registered since the index was built are found.
    QCOMPARE(rem.ClassEntries("urn:t", "X").size(), size_t(3));
    QCOMPARE(rem.FindClass("urn:t", "X", "N"), b);
    // Takes back B, C and the type of N, all of them already indexed. From here b points to a
    // class that is no longer registered, and it gets a new value before it is used again.
    rem.RollBack(afterA); // indexed ones taken back
    QCOMPARE(rem.ClassEntries("urn:t", "X").size(), size_t(1));
    QVERIFY(!rem.ClassByName("N", "B") && !rem.FindClass("urn:t", "X", "N") && !rem.HasClassesOf("N"));
    QVERIFY(!rem.FindType("urn:t", "T", "N"));
    // The type of M was registered before the mark and must survive as the same object.
    QCOMPARE(rem.FindType("urn:t", "T"), ta);
    b = reg("N", "B"); // registers again
    const auto afterB = rem.Mark();
    reg("N", "C");
    type("N");
    // Unlike the first time, no lookup came between registering and rolling back, so an index
    // brought up to date lazily must not count entries that are already gone.
    rem.RollBack(afterB); // taken back before any lookup saw them
    QCOMPARE(rem.FindClass("urn:t", "X", "N"), b);
    // A from the beginning and the B registered anew.
    QCOMPARE(rem.ClassEntries("urn:t", "X").size(), size_t(2));
    QVERIFY(!rem.ClassByName("N", "C") && !rem.FindType("urn:t", "T", "N"));
    rem.RollBack(start);
    QVERIFY(!rem.FindClass("urn:t", "X") && !rem.FindType("urn:t", "T") && !rem.HasClassesOf("M"));
    QVERIFY(rem.FindType(XSDNamespace(), "string")); // the built-in types stay
    SoapRuntime::Finalize();
}

// A class given its fields by a source reads them once, when first used; until then its count and the index
// of a name come from the source. Past 16 fields a class looks names up by an index.
void TestSoapRegistry::fieldsReadWhenFirstUsed_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a few fields") << 3;
    QTest::newRow("fields looked up by an index") << 20;
}

void TestSoapRegistry::fieldsReadWhenFirstUsed()
{
    QFETCH(int, count);
    const auto source = std::make_shared<CountingSource>(count);
    TMessageClass root("M", "urn:a", "Raiz", "Raiz");
    // The count is given beforehand, so the class can tell its size without reading; the key 7 is
    // handed back to the source when it is asked for the fields.
    root.SetFieldSource(source, 7, count);
    TMessageClass element("M", "urn:a", "Raiz2", "Raiz", TMessageClass::Role::Element);
    // The element class has no fields of its own, so its count and its lookups must come from the
    // base, here without making the base read either.
    element.SetBase(&root);
    QCOMPARE(root.FieldCount(), count);
    QCOMPARE(element.FieldCount(), count);
    QCOMPARE(root.FieldIndex(CountingSource::Name(count - 1)), count - 1);
    QCOMPARE(element.FieldIndex("F1"), 1);
    QCOMPARE(root.FieldIndex("Nenhum"), -1);
    QCOMPARE(source->Reads.load(), 0);

    // Asked through the derived class, yet it is the base that reads. Count and index questions
    // did not need the fields; a field itself does.
    QCOMPARE(element.Field(count - 1).Name, CountingSource::Name(count - 1));
    QCOMPARE(source->Reads.load(), 1);
    QCOMPARE(source->LastKey.load(), 7);
    // The same questions as before, now answered from the fields that were read. With 3 fields and
    // with 20 the class looks names up in different ways, and both must agree with the source.
    for (int i = 0; i < count; ++i) {
        QCOMPARE(root.Field(i).Name, CountingSource::Name(i));
        QCOMPARE(root.FieldIndex(root.Field(i).Name), i);
        QCOMPARE(element.FieldIndex(root.Field(i).Name), i);
    }
    QCOMPARE(root.FieldIndex("Nenhum"), -1);
    // The fields belong to the root alone; the element class merely shows them and holds no copy.
    QCOMPARE(root.OwnFields().size(), size_t(count));
    QVERIFY(element.OwnFields().empty());
    QCOMPARE(source->Reads.load(), 1);

    // a class that adds a field goes on after its base line's
    TMessageClass derived("M", "urn:a", "Filho", "Filho");
    // Two steps from the root, over a class without fields. The numbering continues after the
    // inherited ones: with 3 from the source, Extra gets index 3.
    derived.SetBase(&element);
    derived.AddField({"Extra", {}, 0, {}});
    QCOMPARE(derived.FieldCount(), count + 1);
    QCOMPARE(derived.FieldIndex("Extra"), count);
    QCOMPARE(derived.FieldIndex(CountingSource::Name(count - 1)), count - 1);
    QCOMPARE(derived.Field(0).Name, QStringLiteral("F0"));
    QCOMPARE(root.FieldIndex("Extra"), -1);
    // F0 is declared two levels up and still counts as taken.
    QVERIFY_THROWS_EXCEPTION(Exception, derived.AddField({"F0", {}, 0, {}}));
    // Adding to the root now would move the positions of fields in the classes below it, such as
    // Extra.
    QVERIFY_THROWS_EXCEPTION(Exception, root.AddField({"Outro", {}, 0, {}})); // classes derive from it
    QCOMPARE(source->Reads.load(), 1);
}

// A source's fields count as the class's own: a field added later must not repeat one, and the class takes
// a source only while it has neither fields nor a base.
void TestSoapRegistry::fieldsOfASourceTakeNoClash()
{
    const auto source = std::make_shared<CountingSource>(2);
    TMessageClass cls("M", "urn:a", "A", "A");
    cls.SetFieldSource(source, 0, 2);
    // The name exists only in the source so far, so the clash must be found without the class
    // having a field of its own.
    QVERIFY_THROWS_EXCEPTION(Exception, cls.AddField({"F1", {}, 0, {}}));
    // Placed after the two fields of the source, at index 2.
    cls.AddField({"Novo", {}, 0, {}});
    QCOMPARE(cls.FieldCount(), 3);
    QCOMPARE(cls.FieldIndex("Novo"), 2);
    QCOMPARE(cls.Field(1).Name, QStringLiteral("F1"));
    QCOMPARE(source->Reads.load(), 1);
    // Refused because the class has fields already, whose positions a second source would upset.
    QVERIFY_THROWS_EXCEPTION(Exception, cls.SetFieldSource(source, 0, 2));
    TMessageClass derived("M", "urn:a", "B", "B");
    derived.SetBase(&cls);
    // This class has no fields of its own; its base alone is the reason for the refusal.
    QVERIFY_THROWS_EXCEPTION(Exception, derived.SetFieldSource(source, 0, 2));
}

void TestSoapRegistry::fieldsReadOnceAcrossThreads()
{
    // More than 16, so the threads also compete for the index of names and not just for the
    // fields.
    constexpr int kFields = 40;
    const auto source = std::make_shared<CountingSource>(kFields);
    TMessageClass cls("M", "urn:a", "A", "A");
    cls.SetFieldSource(source, 0, kFields);
    // Mismatches are counted and compared after the join, because a QCOMPARE inside the lambda
    // would return from the lambda only.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // Starts from the last field, so a thread that saw a partly filled list would miss it
            // at once.
            for (int i = kFields - 1; i >= 0; --i)
                if (cls.FieldIndex(CountingSource::Name(i)) != i || cls.Field(i).Name != CountingSource::Name(i))
                    ++wrong;
        });
    // The threads use the class, the source and the counter by reference, so they must end before
    // the results are read and before these locals go.
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(source->Reads.load(), 1);
}

void TestSoapRegistry::namespaceUris_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("uri");
    QTest::newRow("data contract") << "http://schemas.datacontract.org/2004/07/Loja" << true;
    QTest::newRow("urn") << "urn:Loja" << true;
    QTest::newRow("colon after the scheme") << "urn:a:b" << true;
    // Letters, digits, plus, dot and hyphen may all stand in a scheme, provided that a letter
    // comes first; the rows with a digit and an underscore below are the counterparts.
    QTest::newRow("scheme of every kind of character") << "a+b.c-9:x" << true;
    // Letters beyond ASCII are accepted as they are, without percent encoding, as .NET namespaces
    // may contain them.
    QTest::newRow("accented path") << "http://exemplo.com/ação" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no scheme") << "exemplo.com/ws" << false;
    QTest::newRow("empty scheme") << ":x" << false;
    QTest::newRow("scheme from a digit") << "1http://x" << false;
    QTest::newRow("underscore in the scheme") << "ht_tp://x" << false;
    QTest::newRow("nothing after the colon") << "http:" << false;
    QTest::newRow("blank") << "http://a b" << false;
    QTest::newRow("tab") << "http://a\tb" << false;
    QTest::newRow("blank at the end") << "http://exemplo.com/ws " << false;
    // White space is refused beyond the ASCII blank and tab; this one looks like a blank but is
    // another character.
    QTest::newRow("no-break space") << QString::fromUtf8("http://a\u00a0b") << false;
    // Has a scheme, text after it and no blank, so it can be refused only for its form: the
    // bracket around the host is never closed.
    QTest::newRow("bracket left open") << "http://[::1" << false;
}

void TestSoapRegistry::namespaceUris()
{
    QFETCH(QString, text);
    QFETCH(bool, uri);
    QCOMPARE(Contract::IsNamespaceUri(text), uri);
}

// Provides an application object without a GUI, which is all that QProcess needs. The include
// below brings in the moc code for the test class, necessary because a class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSoapRegistry)
#include "test_soap_registry.moc"
