// The SOAP registry itself and the contract notation: built-in types, lookups, discarding, the .NET
// operation scheme and the notation's errors, on small descriptions written for the test.
#include "platform/Exceptions.h"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"

#include <QTemporaryDir>
#include <QTest>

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

const char *kOther = R"(module Outra net
uses Comum
namespace Loja.Dominio
class Cliente Cliente3 Cliente2
class Contato Contato2 Contato
)";

class Fixture {
public:
    Fixture()
    {
        SoapRuntime::Finalize();
        write("Comum", kShared);
        write("Loja", kModule);
        write("Outra", kOther);
    }
    ~Fixture() { SoapRuntime::Finalize(); }
    void write(const QString &name, const QByteArray &text)
    {
        QFile f(dir.filePath(name + ".soap"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

QString dc(const char *clr) { return DotNet::DataContractNamespace(QString::fromLatin1(clr)); }

} // namespace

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
};

void TestSoapRegistry::createdWithBuiltinTypes()
{
    SoapRuntime::Finalize();
    const TRemotableClassRegistry &rem = RemClassRegistry(); // created on first use
    for (const char *name : {"string", "int", "long", "boolean", "decimal", "dateTime", "anyType", "unsignedByte"})
        QVERIFY2(rem.FindType(XSDNamespace(), name), name);
    QCOMPARE(rem.FindType(XSDNamespace(), "dateTime")->Item.Kind, TXSKind::DateTime);
    QVERIFY(rem.Classes().empty() && rem.Types().empty());
}

void TestSoapRegistry::discardedWhole()
{
    Fixture f;
    Contract::TContractLibrary library(f.dir.path());
    Contract::RegisterModule(library, "Loja");
    QVERIFY(InvRegistry().Interface("ILoja"));
    QVERIFY(!RemClassRegistry().Classes().empty());
    SoapRuntime::Finalize();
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
    const TInterfaceDef *registered = inv.RegisterInterface(std::move(def), "urn:a", "utf-8");
    auto again = std::make_unique<TInterfaceDef>();
    again->Name = "IDuplo";
    QVERIFY_THROWS_EXCEPTION(Exception, inv.RegisterInterface(std::move(again), "urn:a", "utf-8"));
    TInterfaceDef stranger;
    QVERIFY_THROWS_EXCEPTION(Exception, inv.RegisterDefaultSOAPAction(&stranger, QString()));
    QVERIFY_THROWS_EXCEPTION(Exception, inv.RegisterMethodInfo(&stranger, "x", {}, {}, 0));
    inv.RegisterDefaultSOAPAction(registered, QString());
    QVERIFY(inv.DefaultSOAPAction(registered).has_value());
    QVERIFY(!inv.InvokeOptions(registered).has_value()); // the registry's default, RPC

    TRemotableClassRegistry &rem = RemClassRegistry();
    const TMessageClass *cls = rem.RegisterXSClass(std::make_unique<TMessageClass>("M", "urn:a", "A2", "A"), "urn:a", "A2", "A");
    QVERIFY_THROWS_EXCEPTION(Exception,
                             rem.RegisterXSClass(std::make_unique<TMessageClass>("M", "urn:a", "A2", "A"), "urn:a", "A2", "A"));
    QVERIFY_THROWS_EXCEPTION(Exception, rem.RegisterExternalPropName(cls, "SemCampo", "[ArrayItemName=\"x\"]"));
    TMessageClass unregistered("M", "urn:a", "B", "B");
    QVERIFY_THROWS_EXCEPTION(Exception, rem.RegisterExternalPropName(&unregistered, "x", "[ArrayItemName=\"x\"]"));
    SoapRuntime::Finalize();
}

void TestSoapRegistry::operationScheme_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("entries"); // name|info|flags
    const QString net = DotNet::DefaultServiceNamespace();
    QTest::newRow("Salvar") << "Salvar"
                            << QStringList{
                                   "cliente|[Namespace=\"" + dc("Loja.Dominio") + "\"]|4",
                                   "nome||4",
                                   "codigos|[Namespace=\"" + DotNet::SerializationArraysNamespace() + "\", ArrayItemName=\"int\"]|4",
                                   "situacao|[Namespace=\"" + dc("Loja.Enumeradores") + "\"]|0",
                                   "ativo||4",
                                   "arquivo|[Namespace=\"" + DotNet::MessageNamespace() + "\"]|0",
                                   "SalvarResult|[Namespace=\"" + dc("Loja.Web") + "\"]|4",
                               };
    QTest::newRow("Buscar") << "Buscar" << QStringList{"BuscarResult|[Namespace=\"" + dc("Loja.Web") + "\"]|4"};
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
    QCOMPARE(*InvRegistry().DefaultSOAPAction(e->Interface), DotNet::DefaultServiceNamespace() + "ILoja/%operationName%");
    const auto methods = InvRegistry().MethodEntries(e->Interface);
    QCOMPARE(methods.size(), size_t(2));
    const TMethodEntry *m = methods[method == "Salvar" ? 0 : 1];
    QCOMPARE(m->Info, QStringLiteral("[ReturnName=\"%1Result\"]").arg(method));
    QCOMPARE(m->ResultFlags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    QStringList actual;
    for (const TParamEntry *p : InvRegistry().ParamEntries(e->Interface, method))
        actual << p->Name + '|' + p->Info + '|' + QString::number(p->Flags);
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
    QCOMPARE(classes, (QStringList{"Cliente2/Cliente", "Cliente/Cliente", "Contato2/Contato", "Contato/Contato",
                                   "RetornoOfCliente2/RetornoOfCliente", "RetornoOfCliente/RetornoOfCliente",
                                   "RetornoOfboolean2/RetornoOfboolean", "RetornoOfboolean/RetornoOfboolean"}));
    QStringList types;
    for (const auto &t : rem.Types())
        types << t.Name + '@' + t.Namespace;
    QCOMPARE(types, (QStringList{"Situacao@" + dc("Loja.Enumeradores"), "ArrayOfContato@" + dc("Loja.Dominio"),
                                 "ArrayOfint@" + DotNet::SerializationArraysNamespace(),
                                 "StreamBody@" + DotNet::MessageNamespace()}));
    QCOMPARE(rem.FindType(dc("Loja.Enumeradores"), "Situacao")->Values, (QStringList{"Aberta", "Fechada"}));
    const TMessageClass *cliente = rem.FindClass(dc("Loja.Dominio"), "Cliente");
    QCOMPARE(cliente->Name(), QStringLiteral("Cliente2")); // the type class comes first
    QCOMPARE(rem.ExternalPropOptions(cliente, "Contatos"), QStringLiteral("[ArrayItemName=\"Contato\"]"));
    QCOMPARE(rem.ExternalProps().size(), size_t(1));
    const TMessageClass *contato = rem.FindClass(dc("Loja.Dominio"), "Contato");
    QCOMPARE(contato->Field(0).Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable));
    QCOMPARE(contato->Field(1).Flags, TXSFlags(XSFlag::Optional | XSFlag::Nillable)); // boolean?
    QCOMPARE(cliente->Field(2).Flags, XSFlag::Optional);                              // enumeration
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
    QCOMPARE(rem.ClassEntries(dc("Loja.Dominio"), "Cliente").size(), size_t(4));
    const TMessageClass *loja = rem.FindClass(dc("Loja.Dominio"), "Cliente", "Loja");
    const TMessageClass *outra = rem.FindClass(dc("Loja.Dominio"), "Cliente", "Outra");
    QCOMPARE(loja->Name(), QStringLiteral("Cliente2"));
    QCOMPARE(outra->Name(), QStringLiteral("Cliente3"));
    // fields refer to the module's own classes
    QCOMPARE(outra->Field(1).Type.Class, rem.FindClass(dc("Loja.Dominio"), "Contato", "Outra"));
    QVERIFY(outra->Field(1).Type.Class != loja->Field(1).Type.Class);
    QCOMPARE(rem.ClassByName("Outra", "Cliente2")->ClassRole(), TMessageClass::Role::Element);
}

void TestSoapRegistry::notationErrors_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QString>("error");
    const QByteArray head = "module Loja net\nuses Comum\n";
    QTest::newRow("unknown declaration") << head + "enumeration X a b\n" << "Loja.soap:3: unknown declaration";
    QTest::newRow("no convention") << QByteArray("module Loja\n") << "Loja.soap:1: module needs its convention";
    QTest::newRow("field outside a record") << head + "  Nome string\n" << "Loja.soap:3: an indented field line outside a record";
    QTest::newRow("unknown type") << head + "namespace Loja.Web\nrecord X\n  Y Inexistente\nclass X X2 X\n"
                                  << "Loja.soap:5: unknown type Inexistente";
    QTest::newRow("record without class") << head + "namespace Loja.Web\nrecord X\n  Y Contato\nclass X X2 X\n"
                                          << "module Loja holds no class for Contato";
    QTest::newRow("ambiguous name") << head + "namespace Loja.Outro\nrecord Contato\nrecord X\n  Y Contato\nclass X X2 X\n"
                                    << "Loja.soap:6: Contato is in 2 namespaces: name one";
    QTest::newRow("unknown flag") << head + "namespace Loja.Web\nrecord X\n  Y string obrigatorio\nclass X X2 X\n"
                                  << "Loja.soap:5: unknown flag obrigatorio";
    QTest::newRow("parameter without type") << head + "interface I ns=@net encoding= action= style=rpc entries=none\nop A b\n"
                                            << "Loja.soap:4: parameter \"b\" is not name:type";
    QTest::newRow("no style") << head + "interface I ns=@net encoding= action= entries=none\n" << "Loja.soap:3: style= is missing";
    QTest::newRow("class named twice") << head + "namespace Loja.Dominio\nclass Cliente Cliente2 Cliente\nclass Contato Cliente2 Contato\n"
                                       << "the name Cliente2 is used twice";
    QTest::newRow("provider not declared") << head + "namespace @provider\nrecord X\nclass X X\n"
                                           << "module Loja declares no provider namespace";
    QTest::newRow("record not described") << head + "namespace Loja.Web\nclass Nada Nada2 Nada\n" << "Loja.soap:4: no record Nada";
}

void TestSoapRegistry::notationErrors()
{
    QFETCH(QByteArray, module);
    QFETCH(QString, error);
    Fixture f;
    f.write("Loja", module);
    Contract::TContractLibrary library(f.dir.path());
    try {
        Contract::RegisterModule(library, "Loja");
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
    }
    QVERIFY(InvRegistry().Interfaces().empty()); // nothing registered from a faulty description
    QVERIFY(RemClassRegistry().Classes().empty());
}

QTEST_GUILESS_MAIN(TestSoapRegistry)
#include "test_soap_registry.moc"
