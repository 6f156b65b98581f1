// Message objects: typed fields, the specified flag of optional fields, ownership and the order in which a
// message destroys what it owns; the date and decimal value classes.
#include "platform/Exceptions.h"
#include "platform/soap/TMessageObject.h"
#include "tests/support/LoggedRemotable.h"

#include <QTest>

namespace {

// Names of destroyed objects in the order of their destruction. The logging objects get it by
// argument, and init() empties it so that no case sees the names left by an earlier one.
QStringList g_destroyed;

// The four members are kind, list flag, record class and type definition. Scalars need neither
// pointer; the enumeration field below is spelled out because it needs the last one.
TTypeRef plain(TXSKind kind, bool list = false) { return {kind, list, nullptr, nullptr}; }
// Holds a pointer to the class description and does not own it, so the class must outlive the
// field that uses it.
TTypeRef record(const TMessageClass *cls, bool list = false) { return {TXSKind::Record, list, cls, nullptr}; }

constexpr TXSFlags kOptional = XSFlag::Optional;
constexpr TXSFlags kOptionalNillable = XSFlag::Optional | XSFlag::Nillable;

// Item <- Carga (with every kind of field) <- CargaEspecial (derived, fields of its own) <- element class.
struct Classes {
    // The members point at one another: fields to situacao and item, bases to carga and especial.
    // The declaration order makes each target be destroyed after what points to it, and a copy of
    // the struct would still point into the original.
    TTypeDef situacao;
    TMessageClass item{"M", "urn:t", "Item2", "Item"};
    TMessageClass carga{"M", "urn:t", "Carga2", "Carga"};
    TMessageClass especial{"M", "urn:t", "CargaEspecial2", "CargaEspecial"};
    // Same XML name as especial but with the Element role and without the "2", the pairing that
    // the registered contracts use as well.
    TMessageClass elemento{"M", "urn:t", "CargaEspecial", "CargaEspecial", TMessageClass::Role::Element};

    Classes()
    {
        situacao.Kind = TTypeDefKind::Enumeration;
        situacao.Name = situacao.XmlName = "SituacaoCarga";
        // The complete set of accepted values; a text outside it, such as Encerrada, is refused by
        // SetValue.
        situacao.Values = {"NaLogistica", "Nova", "Cancelada"};
        item.AddField({"Codigo", plain(TXSKind::Int), kOptional, {}});
        carga.AddField({"Numero", plain(TXSKind::Text), kOptionalNillable, {}});
        carga.AddField({"Protocolo", plain(TXSKind::Int), 0, {}}); // required
        // Lists and single objects are mixed in the declaration (Itens, Data, Principal, Outros,
        // Valor). destructionOrder relies on that: Outros stands after Principal here but must be
        // destroyed before it. Reordering these lines changes what that case proves.
        carga.AddField({"Itens", record(&item, true), kOptionalNillable, "Item"});
        carga.AddField({"Data", plain(TXSKind::DateTime), kOptional, {}});
        carga.AddField({"Principal", record(&item), kOptionalNillable, {}});
        carga.AddField({"Outros", record(&item, true), kOptionalNillable, "Item"});
        carga.AddField({"Valor", plain(TXSKind::Decimal), kOptional, {}});
        carga.AddField({"Cnpjs", plain(TXSKind::Text, true), kOptionalNillable, "string"});
        carga.AddField({"Eixos", plain(TXSKind::UnsignedByte), kOptional, {}});
        carga.AddField({"Volumes", plain(TXSKind::Short), kOptional, {}});
        carga.AddField({"Peso", plain(TXSKind::Long), kOptional, {}});
        carga.AddField({"Ativo", plain(TXSKind::Boolean), kOptional, {}});
        carga.AddField({"Distancia", plain(TXSKind::Double), kOptional, {}});
        carga.AddField({"Extra", plain(TXSKind::Variant), kOptionalNillable, {}});
        carga.AddField({"Situacao", {TXSKind::Enumeration, false, nullptr, &situacao}, kOptional, {}});
        // The base is linked before the derived fields are added, and its own fields are complete
        // by then. Indexes of derived fields start where the base's end.
        especial.SetBase(&carga);
        especial.AddField({"Escolta", record(&item), kOptionalNillable, {}});
        especial.AddField({"Paradas", record(&item, true), kOptionalNillable, "Item"});
        elemento.SetBase(&especial);
    }
};

} // namespace

// These cases need neither runtime nor registries: they build their class descriptions in a local
// Classes object and create messages from them. Classes is declared ahead of the message in each
// such case, so it is destroyed later. Two means of observation are shared: the g_destroyed log
// for order and the count of living TRemotable instances for leaks.
class TestSoapMessage : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before each test function and again before each data row.
    void init() { g_destroyed.clear(); }
    void fieldsFollowTheBase();
    void specifiedFlag_data();
    void specifiedFlag();
    void unsetValuesReadAsAbsent();
    void wrongValuesAreRefused_data();
    void wrongValuesAreRefused();
    void wrongObjectsAreRefused();
    void destructionOrder();
    void replacedObjectIsDestroyed();
    void nothingLeaks();
    void dateTimeText_data();
    void dateTimeText();
    void decimalText_data();
    void decimalText();
};

void TestSoapMessage::fieldsFollowTheBase()
{
    Classes c;
    // With the 15 fields of carga and the two of especial, elemento has 17: Numero at index 0,
    // Escolta at 15 and Paradas at 16.
    QCOMPARE(c.elemento.FieldCount(), c.carga.FieldCount() + 2);
    QCOMPARE(c.elemento.Field(0).Name, QStringLiteral("Numero"));
    QCOMPARE(c.elemento.Field(c.carga.FieldCount()).Name, QStringLiteral("Escolta"));
    QCOMPARE(c.elemento.FieldIndex("Paradas"), c.carga.FieldCount() + 1);
    QVERIFY(c.elemento.InheritsFrom(&c.carga) && !c.carga.InheritsFrom(&c.elemento));
    QVERIFY(c.elemento.OwnFields().empty());
    // A field name must be unique within a class.
    QVERIFY_THROWS_EXCEPTION(Exception, c.carga.AddField({"Numero", plain(TXSKind::Text), 0, {}}));
    // especial already derives from carga, so making it the base of carga would close a cycle in
    // which a walk up the bases never ends.
    QVERIFY_THROWS_EXCEPTION(Exception, c.carga.SetBase(&c.especial));
}

// Several values equal what an unset field might be taken for: empty text, 0, false, a null
// variant. They show that the flag follows from the assignment and not from the value. -32768 is
// the lowest short, and 9000000000 doesn't fit into 32 bits.
void TestSoapMessage::specifiedFlag_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("empty text") << "Numero" << QVariant(QString());
    QTest::newRow("zero byte") << "Eixos" << QVariant(0);
    QTest::newRow("short") << "Volumes" << QVariant(-32768);
    QTest::newRow("long") << "Peso" << QVariant(Q_INT64_C(9000000000));
    QTest::newRow("false") << "Ativo" << QVariant(false);
    QTest::newRow("double") << "Distancia" << QVariant(12.5);
    QTest::newRow("null variant") << "Extra" << QVariant();
    QTest::newRow("enumeration") << "Situacao" << QVariant(QStringLiteral("Cancelada"));
}

void TestSoapMessage::specifiedFlag()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Classes c;
    TMessageObject m(c.carga);
    QVERIFY(!m.IsSpecified(field));
    QVERIFY(m.IsSpecified("Protocolo")); // a required field is always written
    m.SetValue(field, value);
    QVERIFY(m.IsSpecified(field));
    // The null variant has no content to compare, so for it the flag alone is checked.
    if (value.isValid())
        QCOMPARE(m.Value(field).toString(), value.toString());
    // Assigning the same value again must not switch the flag off.
    m.SetValue(field, value);
    QVERIFY(m.IsSpecified(field)); // never cleared
}

void TestSoapMessage::unsetValuesReadAsAbsent()
{
    Classes c;
    TMessageObject m(c.elemento);
    for (const char *f : {"Ativo", "Eixos", "Situacao", "Numero"}) {
        QVERIFY(!m.IsSpecified(f));
        // An unset field reads as a null variant and not as 0, false or the first enumeration
        // value, so absent and zero stay distinguishable.
        QVERIFY(m.Value(f).isNull());
    }
    // Dates are held as objects, so Data is read through Object and not through Value.
    QVERIFY(!m.Object("Principal") && !m.Object("Data"));
    QVERIFY(m.Objects("Itens").empty() && m.Values("Cnpjs").isEmpty());
    // An empty list or a null object, once assigned, counts as specified. That keeps "present but
    // empty" apart from "not mentioned".
    m.SetValues("Cnpjs", {});
    QVERIFY(m.IsSpecified("Cnpjs"));
    // Escolta and Paradas are declared in especial; the message of the derived element class
    // reaches them by name like its own.
    m.SetObject("Escolta", nullptr);
    QVERIFY(m.IsSpecified("Escolta"));
    m.AppendObject("Paradas", std::make_unique<TMessageObject>(c.item));
    QVERIFY(m.IsSpecified("Paradas"));
}

// The numbers lie just outside their ranges (256 and -1 for a byte, 2147483648 for an int whose
// maximum is 2147483647) or well outside, like 40000 for a short. The others show that no
// conversion takes place: "12" is not accepted as an integer, nor 1 as a boolean.
void TestSoapMessage::wrongValuesAreRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number in text") << "Numero" << QVariant(5);
    QTest::newRow("byte above 255") << "Eixos" << QVariant(256);
    QTest::newRow("negative byte") << "Eixos" << QVariant(-1);
    QTest::newRow("short overflow") << "Volumes" << QVariant(40000);
    QTest::newRow("int overflow") << "Protocolo" << QVariant(Q_INT64_C(2147483648));
    QTest::newRow("text in int") << "Protocolo" << QVariant(QStringLiteral("12"));
    QTest::newRow("number in boolean") << "Ativo" << QVariant(1);
    QTest::newRow("unknown enumeration value") << "Situacao" << QVariant(QStringLiteral("Encerrada"));
    QTest::newRow("value in a list field") << "Cnpjs" << QVariant(QStringLiteral("x"));
    QTest::newRow("value in an object field") << "Principal" << QVariant(1);
    QTest::newRow("unknown field") << "Inexistente" << QVariant(1);
}

void TestSoapMessage::wrongValuesAreRefused()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Classes c;
    TMessageObject m(c.carga);
    QVERIFY_THROWS_EXCEPTION(Exception, m.SetValue(field, value));
    // Limited to known optional fields: Inexistente has no index to look up, and the required
    // Protocolo reports itself as specified whatever happens. The index test must come first,
    // because Field needs a valid index.
    if (c.carga.FieldIndex(field) >= 0 && c.carga.Field(c.carga.FieldIndex(field)).IsOptional())
        QVERIFY(!m.IsSpecified(field));
}

void TestSoapMessage::wrongObjectsAreRefused()
{
    Classes c;
    // Taken before the inner block, whose end destroys the message. Comparing afterwards covers
    // both the refused objects and the accepted one.
    const int before = TRemotable::InstanceCount();
    {
        TMessageObject m(c.carga);
        // Carga2 is neither Item2 nor derived from it, so a record of the wrong class is refused
        // even though the field does take records.
        QVERIFY_THROWS_EXCEPTION(Exception, m.SetObject("Principal", std::make_unique<TMessageObject>(c.carga)));
        QVERIFY_THROWS_EXCEPTION(Exception, m.SetObject("Data", std::make_unique<TXSDecimal>()));
        QVERIFY_THROWS_EXCEPTION(Exception, m.SetObject("Valor", std::make_unique<TXSDateTime>()));
        QVERIFY_THROWS_EXCEPTION(Exception, m.SetObject("Numero", std::make_unique<TXSDateTime>()));
        // A list takes no null item, whereas a single object field accepts null, as
        // unsetValuesReadAsAbsent shows.
        QVERIFY_THROWS_EXCEPTION(Exception, m.AppendObject("Itens", nullptr));
        QVERIFY_THROWS_EXCEPTION(Exception, m.AppendObject("Itens", std::make_unique<TXSDecimal>()));
        // One wrong item refuses the whole list. The check that follows makes sure the valid first
        // item didn't leave the field specified.
        QVERIFY_THROWS_EXCEPTION(Exception, m.SetValues("Cnpjs", {QStringLiteral("1"), 2}));
        QVERIFY(!m.IsSpecified("Principal") && !m.IsSpecified("Itens") && !m.IsSpecified("Cnpjs"));
        // a derived record fits a field of its base's type
        TMessageClass derivedItem("M", "urn:t", "ItemEspecial2", "ItemEspecial");
        derivedItem.SetBase(&c.item);
        m.SetObject("Principal", std::make_unique<TMessageObject>(derivedItem));
        QVERIFY(m.IsSpecified("Principal"));
    }
    QCOMPARE(TRemotable::InstanceCount(), before); // refused objects were destroyed, not leaked
}

void TestSoapMessage::destructionOrder()
{
    Classes c;
    // The name root comes first in the log because a derived destructor runs before that of its
    // base class, and so before the message lets go of what it owns.
    auto m = std::make_unique<LoggedMessage>(g_destroyed, "root", c.elemento);
    // The objects are set in another order than they are expected to go: Data is set first but is
    // seventh in the log. The order of destruction therefore comes from the class description and
    // not from the order of assignment.
    m->SetObject("Data", std::make_unique<LoggedDate>(g_destroyed, "Data"));
    m->AppendObject("Outros", std::make_unique<LoggedMessage>(g_destroyed, "Outros[0]", c.item));
    m->SetObject("Principal", std::make_unique<LoggedMessage>(g_destroyed, "Principal", c.item));
    m->SetObject("Valor", std::make_unique<LoggedDecimal>(g_destroyed, "Valor"));
    m->AppendObject("Itens", std::make_unique<LoggedMessage>(g_destroyed, "Itens[0]", c.item));
    m->AppendObject("Itens", std::make_unique<LoggedMessage>(g_destroyed, "Itens[1]", c.item));
    m->SetObject("Escolta", std::make_unique<LoggedMessage>(g_destroyed, "Escolta", c.item));
    m->AppendObject("Paradas", std::make_unique<LoggedMessage>(g_destroyed, "Paradas[0]", c.item));
    m.reset();
    // the derived class's own fields first (lists, then single objects), then the base's, in declaration order
    const QStringList expected{"root",      "Paradas[0]", "Escolta",   "Itens[0]", "Itens[1]",
                               "Outros[0]", "Data",       "Principal", "Valor"};
    QCOMPARE(g_destroyed, expected);
}

void TestSoapMessage::replacedObjectIsDestroyed()
{
    Classes c;
    TMessageObject m(c.carga);
    m.SetObject("Principal", std::make_unique<LoggedMessage>(g_destroyed, "first", c.item));
    auto second = std::make_unique<LoggedMessage>(g_destroyed, "second", c.item);
    // The raw pointer is taken before ownership moves into the message, to prove afterwards that
    // the message holds this very object.
    TRemotable *held = second.get();
    m.SetObject("Principal", std::move(second));
    // The log contains exactly one name at this point: the old object goes during SetObject, while
    // the new one is still alive.
    QCOMPARE(g_destroyed, QStringList{"first"});
    QCOMPARE(m.Object("Principal"), held);
}

void TestSoapMessage::nothingLeaks()
{
    Classes c;
    const int before = TRemotable::InstanceCount();
    {
        TMessageObject m(c.especial);
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_unique<TMessageObject>(c.item);
            item->SetValue("Codigo", i);
            m.AppendObject("Itens", std::move(item));
        }
        m.SetObject("Data", std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 3, 1), QTime(8, 30))));
        m.SetObject("Valor", std::make_unique<TXSDecimal>("1234.50"));
        m.SetValues("Cnpjs", {QStringLiteral("12345678000190")});
        // Six instances: the message itself, three items, the date and the decimal. The texts in
        // Cnpjs are plain values and don't count.
        QCOMPARE(TRemotable::InstanceCount(), before + 6);
    }
    QCOMPARE(TRemotable::InstanceCount(), before);
}

// A text without a zone is written without one, and Z and -03:00 come back as they were. A
// fraction is written as three digits of milliseconds, so .5 becomes .500.
void TestSoapMessage::dateTimeText_data()
{
    QTest::addColumn<QString>("xs");
    QTest::addColumn<QDateTime>("native");
    QTest::addColumn<QString>("written");
    const QDate d(2024, 3, 1);
    QTest::newRow("local") << "2024-03-01T08:30:00" << QDateTime(d, QTime(8, 30)) << "2024-03-01T08:30:00";
    QTest::newRow("utc") << "2024-03-01T08:30:00Z" << QDateTime(d, QTime(8, 30), Qt::UTC) << "2024-03-01T08:30:00Z";
    QTest::newRow("offset") << "2024-03-01T08:30:00-03:00" << QDateTime(d, QTime(8, 30), Qt::OffsetFromUTC, -3 * 3600)
                            << "2024-03-01T08:30:00-03:00";
    QTest::newRow("fraction") << "2024-03-01T08:30:00.5" << QDateTime(d, QTime(8, 30, 0, 500))
                              << "2024-03-01T08:30:00.500";
}

void TestSoapMessage::dateTimeText()
{
    QFETCH(QString, xs);
    QFETCH(QDateTime, native);
    QFETCH(QString, written);
    TXSDateTime value;
    value.XSToNative(xs);
    // QDateTime equality compares points in time, not the way the zone is given, so it takes the
    // written text checked next to show that the offset was kept.
    QCOMPARE(value.AsDateTime(), native);
    QCOMPARE(value.NativeToXS(), written);
    // An impossible day, another notation, a date without a time and empty text are all refused.
    for (const char *bad : {"2024-02-30T08:30:00", "01/03/2024 08:30", "2024-03-01", ""})
        QVERIFY_THROWS_EXCEPTION(Exception, value.XSToNative(bad));
    QCOMPARE(value.AsDateTime(), native); // a refused text leaves the value as it was
}

// Valid texts come back character for character: 1234.50 keeps its final zero and .5 gets no
// leading one. The 39 digits of the long number exceed what a double can hold, so a detour through
// floating point would fail that row.
void TestSoapMessage::decimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "1234.50" << true;
    QTest::newRow("signed") << "-0.001" << true;
    QTest::newRow("leading point") << ".5" << true;
    QTest::newRow("many digits") << "123456789012345678901234567890.123456789" << true;
    QTest::newRow("comma") << "1234,50" << false;
    QTest::newRow("exponent") << "1e5" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSoapMessage::decimalText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    TXSDecimal value;
    if (valid) {
        value.XSToNative(text);
        QCOMPARE(value.NativeToXS(), text); // no digit lost
    } else {
        QVERIFY_THROWS_EXCEPTION(Exception, value.XSToNative(text));
        // A new value reads as "0", and the refused text must not have changed that.
        QCOMPARE(value.DecimalString(), QStringLiteral("0"));
    }
}

// The classes are built by hand, so QtTest's plain main without a GUI is all the program needs.
QTEST_GUILESS_MAIN(TestSoapMessage)
#include "test_soap_message.moc"
