/*
 * Parses the contract notation line by line and tests whether a text can serve as a namespace URI.
 * An unindented line is a declaration chosen by its first word; an indented one adds a field to
 * the record just opened. Lines depend on earlier ones: operations and entries go to the last
 * interface, and type declarations take the namespace set before them. The first malformed line
 * ends the parse with an exception naming file and line. Type names are kept as written and not
 * looked up here.
 */
#include "platform/soap/ContractText.h"

#include "platform/Exceptions.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

namespace Contract {

namespace {

class Parser {
public:
    // Only a reference to the text is kept, and the views of split point into it, so the caller's
    // bytes must outlive the parser.
    Parser(const QString &fileName, const QByteArray &text) : m_text(text) { m_file.FileName = fileName; }

    TContractFile Run()
    {
        qsizetype pos = 0;
        // The test is <= so that the text after the last newline is read too. "a\nb" has size 3:
        // the lines start at 0 and 2, then pos becomes 4 and the loop ends. An empty text counts
        // as one blank line and fails below for want of a name.
        while (pos <= m_text.size()) {
            qsizetype end = m_text.indexOf('\n', pos);
            if (end < 0)
                end = m_text.size();
            ++m_line;
            line(QByteArrayView(m_text).sliced(pos, end - pos));
            pos = end + 1;
        }
        if (m_file.Name.isEmpty())
            fail(QStringLiteral("no module or shared declaration"));
        // A member is not moved implicitly on return; without std::move the whole description
        // would be copied. Run can therefore be used once per parser.
        return std::move(m_file);
    }

private:
    // Reports the line being read, as m_line is stepped before the line is handled. The reason
    // goes in last, so a "%1" quoted from the description is left alone.
    [[noreturn]] void fail(const QString &why) const
    {
        throw Exception(QStringLiteral("%1:%2: %3").arg(m_file.FileName).arg(m_line).arg(why));
    }

    // Splits a line on blanks into views of the text; no copy is made.
    void split(QByteArrayView text)
    {
        // The views of the previous line end here. A carriage return counts as a blank, so files
        // with CRLF line ends give no stray character in the last word.
        m_views.clear();
        qsizetype i = 0;
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
                ++i;
            const qsizetype start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                ++i;
            // Trailing blanks leave start at the end of the text; this test keeps them from adding
            // an empty word.
            if (i > start)
                m_views.push_back(text.sliced(start, i - start));
        }
    }

    QStringList tokens() const
    {
        QStringList list;
        list.reserve(qsizetype(m_views.size()));
        for (QByteArrayView v : m_views)
            list.append(QString::fromUtf8(v));
        return list;
    }

    // "key=value" tokens after the leading words
    QString option(const QStringList &tokens, qsizetype from, const QString &key, bool required) const
    {
        // The first match wins. The prefix includes the equals sign, so looking for "ns" does not
        // find "nsx=1". An option written as "key=" counts as present and gives an empty text.
        const QString prefix = key + QLatin1Char('=');
        for (qsizetype i = from; i < tokens.size(); ++i)
            if (tokens[i].startsWith(prefix))
                return tokens[i].mid(prefix.size());
        if (required)
            fail(QStringLiteral("%1= is missing").arg(key));
        return QString();
    }

    // A namespace option may be left out where the notation allows, but is never empty when written.
    QString namespaceOption(const QStringList &tokens, qsizetype from, bool required) const
    {
        const QString ns = option(tokens, from, QStringLiteral("ns"), required);
        // A missing option and an empty one both come back as an empty text, so the words are
        // searched for a bare "ns=" to tell them apart.
        if (ns.isEmpty() && (required || tokens.mid(from).contains(QStringLiteral("ns="))))
            fail(QStringLiteral("ns= is empty: name a namespace"));
        return ns;
    }

    // The count includes the keyword itself: need(t, 3) asks for two words after it.
    void need(const QStringList &t, qsizetype count) const
    {
        if (t.size() < count)
            fail(QStringLiteral("%1 needs more words").arg(t.first()));
    }

    // The reference leads into m_file.Interfaces and may go stale when another interface is added,
    // so it is used within one line only.
    TInterfaceDecl &currentInterface()
    {
        if (m_file.Interfaces.empty())
            fail(QStringLiteral("no interface declared before this line"));
        return m_file.Interfaces.back();
    }

    void line(QByteArrayView raw)
    {
        qsizetype first = 0;
        while (first < raw.size() && (raw[first] == ' ' || raw[first] == '\t'))
            ++first;
        // Blank and comment lines return before m_record is cleared, so they may stand between the
        // fields of a record. The carriage return covers an empty line with a CRLF end.
        if (first == raw.size() || raw[first] == '#' || raw[first] == '\r')
            return;
        split(raw);
        // Indentation is measured on the raw line, as the split words no longer show it.
        if (first > 0)
            return field();
        // Any unindented declaration closes the open record. This also drops the pointer before
        // another record is appended, which may move the existing ones in memory.
        m_record = nullptr;
        const QStringList t = tokens();
        const QString &word = t.first();
        if (word == QLatin1String("module") || word == QLatin1String("shared")) {
            need(t, 2);
            if (!m_file.Name.isEmpty())
                fail(QStringLiteral("a second module or shared declaration"));
            m_file.Name = t[1];
            m_file.IsModule = word == QLatin1String("module");
            m_file.NetConvention = t.size() > 2 && t[2] == QLatin1String("net");
            // Only a module has to state its convention; a shared file may leave it out and then
            // counts as not net.
            if (m_file.IsModule && (t.size() < 3 || (!m_file.NetConvention && t[2] != QLatin1String("plain"))))
                fail(QStringLiteral("module needs its convention, net or plain"));
        } else if (word == QLatin1String("uses")) {
            need(t, 2);
            m_file.Uses += t.mid(1);
        } else if (word == QLatin1String("provider")) {
            need(t, 3);
            if (!m_file.ProviderKey.isEmpty())
                fail(QStringLiteral("a second provider declaration"));
            // Checked while parsing, so a bad default is reported even where a deployment setting
            // would replace it.
            if (!IsNamespaceUri(t[2]))
                fail(QStringLiteral("the provider's default namespace %1 is not a URI").arg(t[2]));
            m_file.ProviderKey = t[1];
            m_file.ProviderDefault = t[2];
            m_file.ProviderLine = m_line;
        } else if (word == QLatin1String("interface")) {
            interface(t);
        } else if (word == QLatin1String("op")) {
            operation(t);
        } else if (word == QLatin1String("method") || word == QLatin1String("param")) {
            entry(t);
        } else if (word == QLatin1String("namespace")) {
            need(t, 2);
            // Applies to the type declarations that follow, until the next namespace line.
            // Interfaces and entries name theirs with ns= instead.
            m_ns = t[1];
        } else if (word == QLatin1String("record")) {
            record(t);
        } else if (word == QLatin1String("enum")) {
            need(t, 3);
            enumeration(t);
        } else if (word == QLatin1String("wrapper") || word == QLatin1String("page")) {
            need(t, 3);
            wrapper(word == QLatin1String("page"), t[1], t[2]);
        } else if (word == QLatin1String("class")) {
            need(t, 3);
            // The fourth word is optional: value(3) gives an empty text when it is absent, where
            // t[3] would be out of range.
            m_file.Types.push_back({TTypeLine::Kind::Class, ns(), t[1], t[2], t.value(3), QString(), m_line});
        } else if (word == QLatin1String("list")) {
            need(t, 3);
            // Without xml= the declared name serves as the XML name too: "list Foo Bar xml=Baz"
            // stores Baz and Foo, "list Foo Bar" stores Foo twice.
            const QString xml = option(t, 3, QStringLiteral("xml"), false);
            m_file.Types.push_back(
                {TTypeLine::Kind::List, ns(), xml.isEmpty() ? t[1] : xml, t[1], QString(), t[2], m_line});
        } else if (word == QLatin1String("alias")) {
            need(t, 3);
            m_file.Types.push_back({TTypeLine::Kind::Alias, ns(), t[1], t[1], QString(), t[2], m_line});
        } else {
            fail(QStringLiteral("unknown declaration \"%1\"").arg(word));
        }
    }

    QString ns() const
    {
        if (m_ns.isEmpty())
            fail(QStringLiteral("no namespace declared before this line"));
        return m_ns;
    }

    // The options are looked up by key, so they may follow the name in any order.
    void interface(const QStringList &t)
    {
        need(t, 2);
        TInterfaceDecl decl;
        decl.Name = t[1];
        decl.Ns = namespaceOption(t, 2, true);
        decl.Encoding = option(t, 2, QStringLiteral("encoding"), true);
        decl.Action = option(t, 2, QStringLiteral("action"), true);
        const QString style = option(t, 2, QStringLiteral("style"), true);
        if (style != QLatin1String("document") && style != QLatin1String("rpc"))
            fail(QStringLiteral("style is document or rpc"));
        decl.Document = style == QLatin1String("document");
        const QString entries = option(t, 2, QStringLiteral("entries"), true);
        // The word none passes the chain without an assignment and leaves EntryScheme at its
        // default; an unknown word is refused.
        if (entries == QLatin1String("net"))
            decl.EntryScheme = TInterfaceDecl::Entries::Net;
        else if (entries == QLatin1String("explicit"))
            decl.EntryScheme = TInterfaceDecl::Entries::Explicit;
        else if (entries != QLatin1String("none"))
            fail(QStringLiteral("entries is net, explicit or none"));
        decl.Line = m_line;
        m_file.Interfaces.push_back(std::move(decl));
    }

    // Reads "op Get id:int name:string:out -> Item" as two parameters, id of type int and name of
    // type string with mode Out, and the result type Item. Without an arrow, Result is left unset.
    void operation(const QStringList &t)
    {
        need(t, 2);
        TOperationDecl op;
        op.Name = t[1];
        op.Line = m_line;
        for (const TOperationDecl &other : currentInterface().Operations)
            if (other.Name == op.Name)
                fail(QStringLiteral("operation %1 is declared twice (first on line %2)").arg(op.Name).arg(other.Line));
        for (qsizetype i = 2; i < t.size(); ++i) {
            if (t[i] == QLatin1String("->")) {
                // Exactly one word must follow the arrow, so a missing type is refused as well as
                // a second one.
                if (i + 2 != t.size())
                    fail(QStringLiteral("one result type follows ->"));
                op.Result = t[i + 1];
                break;
            }
            // The first colon ends the name, so the type may hold colons itself: "rows:list:Item"
            // gives rows and "list:Item". A missing colon (-1) and an empty name (0) both fail the
            // test below.
            const qsizetype colon = t[i].indexOf(QLatin1Char(':'));
            if (colon <= 0)
                fail(QStringLiteral("parameter \"%1\" is not name:type").arg(t[i]));
            TParamDecl p;
            p.Name = t[i].left(colon);
            p.Type = t[i].mid(colon + 1);
            // The suffix is matched and cut together with its colon, 6 characters for ":inout" and
            // 4 for ":out", so what remains is the bare type.
            if (p.Type.endsWith(QLatin1String(":inout"))) {
                p.Mode = TParamDef::Direction::InOut;
                p.Type.chop(6);
            } else if (p.Type.endsWith(QLatin1String(":out"))) {
                p.Mode = TParamDef::Direction::Out;
                p.Type.chop(4);
            }
            for (const TParamDecl &other : op.Params)
                if (other.Name == p.Name)
                    fail(QStringLiteral("parameter %1 of %2 is declared twice").arg(p.Name, op.Name));
            op.Params.push_back(std::move(p));
        }
        currentInterface().Operations.push_back(std::move(op));
    }

    void entry(const QStringList &t)
    {
        TEntryDecl e;
        e.IsMethod = t[0] == QLatin1String("method");
        e.Line = m_line;
        // A method needs only its operation at this point, as return= is demanded below; a
        // parameter entry also needs the parameter's name.
        need(t, e.IsMethod ? 2 : 3);
        e.Operation = t[1];
        e.Name = e.IsMethod ? option(t, 2, QStringLiteral("return"), true) : t[2];
        e.Ns = namespaceOption(t, 2, false);
        e.Items = option(t, 2, QStringLiteral("items"), false);
        const QString flags = option(t, 2, QStringLiteral("flags"), false);
        // Skipping empty parts turns an absent flags= into an empty list instead of a list with
        // one empty flag.
        e.Flags = flags.split(QLatin1Char(','), Qt::SkipEmptyParts);
        TInterfaceDecl &intf = currentInterface();
        if (intf.EntryScheme != TInterfaceDecl::Entries::Explicit)
            fail(QStringLiteral("interface %1 does not take written-out entries").arg(intf.Name));
        if (std::none_of(intf.Operations.begin(), intf.Operations.end(),
                         [&](const TOperationDecl &op) { return op.Name == e.Operation; }))
            fail(QStringLiteral("interface %1 has no operation %2 declared before this entry")
                     .arg(intf.Name, e.Operation));
        intf.ExplicitEntries.push_back(std::move(e));
    }

    // The values keep the order they are written in; the set serves only to find repeats. The
    // comparison is case-sensitive, so On and ON may stand side by side.
    void enumeration(const QStringList &t)
    {
        TEnumDecl e{ns(), t[1], t.mid(2), m_line};
        QSet<QString> seen;
        for (const QString &value : e.Values) {
            if (seen.contains(value))
                fail(QStringLiteral("value %1 of enumeration %2 is listed twice").arg(value, e.Name));
            seen.insert(value);
        }
        m_file.Enums.push_back(std::move(e));
    }

    void record(const QStringList &t)
    {
        need(t, 2);
        TRecordDecl r;
        r.Ns = ns();
        r.Name = t[1];
        r.Line = m_line;
        // The colon must be a word of its own: "record A : B" has four words and sets the base,
        // while "record A: B" has three and is refused.
        if (t.size() == 4 && t[2] == QLatin1String(":"))
            r.Base = t[3];
        else if (t.size() != 2)
            fail(QStringLiteral("record Name [: Base]"));
        m_file.Records.push_back(std::move(r));
        m_record = &m_file.Records.back();
    }

    // Field lines are most of a description: they are read from the views directly.
    void field()
    {
        if (!m_record)
            fail(QStringLiteral("an indented field line outside a record"));
        if (m_views.size() < 2)
            fail(QStringLiteral("a field needs its name and type"));
        TFieldDecl f;
        f.Name = QString::fromUtf8(m_views[0]);
        f.Type = QString::fromUtf8(m_views[1]);
        f.Line = m_line;
        // The words after the type may come in any order. If items= is written twice the last one
        // counts, unlike in option(), which takes the first.
        for (size_t i = 2; i < m_views.size(); ++i) {
            if (m_views[i].startsWith("items="))
                f.Items = QString::fromUtf8(m_views[i].sliced(6));
            else
                f.Flags.append(QString::fromUtf8(m_views[i]));
        }
        m_record->Fields.push_back(std::move(f));
    }

    // The wrappers of a .NET result (RetornoOf...) and of one page of a longer result (PaginacaoOf...).
    void wrapper(bool page, const QString &name, const QString &payload)
    {
        // The record is built as if its fields had been written out, each with the line of the
        // wrapper, so a later message about one points there. m_record stays null, so a wrapper
        // takes no indented lines of its own.
        TRecordDecl r;
        r.Ns = ns();
        r.Name = name;
        r.Line = m_line;
        const auto add = [&](const char *field, const QString &type) {
            r.Fields.push_back({QString::fromLatin1(field), type, {}, {}, m_line});
        };
        if (page) {
            // For the payload Item a page holds "list:Item" and a count; the other wrapper holds
            // the payload type as given.
            add("Itens", QStringLiteral("list:") + payload);
            add("NumeroTotalDeRegistro", QStringLiteral("int"));
        } else {
            add("CodigoMensagem", QStringLiteral("int"));
            add("DataRetorno", QStringLiteral("string"));
            add("Mensagem", QStringLiteral("string"));
            add("Objeto", payload);
            add("Status", QStringLiteral("boolean"));
        }
        m_file.Records.push_back(std::move(r));
    }

    const QByteArray &m_text;
    TContractFile m_file;
    int m_line = 0;
    QString m_ns;
    // Null except while the fields of a record are being read, which is how field() tells a
    // misplaced indented line.
    TRecordDecl *m_record = nullptr;
    // Refilled for each line; as a member it keeps its capacity, so most lines need no new
    // allocation.
    std::vector<QByteArrayView> m_views;
};

} // namespace

TContractFile ParseContract(const QString &fileName, const QByteArray &text) { return Parser(fileName, text).Run(); }

// Read by hand rather than by a regular expression: a load checks its provider namespaces, and compiling the
// expression there cost more than registering a whole contract module.
bool IsNamespaceUri(const QString &text)
{
    const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    const auto inScheme = [&](char16_t c) {
        return letter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-';
    };
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const QStringView t(text);
    const qsizetype colon = t.indexOf(u':');
    // Refuses a missing colon, an empty scheme, nothing after the colon and a scheme not starting
    // with a letter. An empty text has no colon, so t[0] is not reached for it.
    if (colon < 1 || colon + 1 == t.size() || !letter(t[0].unicode()))
        return false;
    for (const QChar c : t.first(colon))
        if (!inScheme(c.unicode()))
            return false;
    for (const QChar c : t.sliced(colon + 1))
        if (blank(c.unicode()))
            return false;
    // QUrl alone also accepts relative references, so the checks above demand the scheme:
    // "urn:orders" passes them, "orders/v1" does not. The strict parse then judges the rest of the
    // syntax.
    return QUrl(text, QUrl::StrictMode).isValid();
}

} // namespace Contract
