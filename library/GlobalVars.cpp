/*
 * Reads session and company values through short queries and converts each to the type its caller
 * needs. The logo and the current company number depend on what PKG_TALMA.GET_EMPRESA returns for
 * the session, while GetNomeEmpresa takes its company as an argument. Only GetLogotipoEmpresa
 * catches exceptions; from the others they reach the caller.
 */
#include "library/GlobalVars.h"

#include "library/BitmapFile.h"
#include "platform/AsciiCase.h"
#include "platform/DateTime.h"
#include "platform/TStrings.h"
#include "platform/db/TQuery.h"

// Library_Unload sets both variables back to false and empty, so the next load starts afresh.
bool FormCriado = false;
QString NomeFormAtivo;

QString GetNomeEmpresa(double codigo_empresa)
{
    // Zero and negative codes stand for all companies and are answered without a query.
    if (codigo_empresa <= 0)
        return QStringLiteral("<Todas>");
    TQuery q;
    q.SQL().Add(QStringLiteral("select RAZAO_SOCIAL NOME from TALMA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.Open();
    return UpperAsciiOnly(q.FieldByName(QStringLiteral("NOME")).AsString());
}

namespace {
// The page header fetches the logo for every page: the bytes last fetched and their picture, so
// that equal bytes are not decoded again (the picture is shared, not copied).
struct DecodedLogo {
    QByteArray bytes;
    QImage image;
};
// Starts with no bytes and a null image, so an empty logo column matches it at once and gives
// none.
DecodedLogo &lastLogo()
{
    static DecodedLogo logo;
    return logo;
}
} // namespace

std::unique_ptr<QImage> GetLogotipoEmpresa()
{
    try {
        TQuery q;
        q.SQL().Add(QStringLiteral("SELECT LOGOTIPO FROM TALMA_FIS.EMPRESA"));
        q.SQL().Add(QStringLiteral(" WHERE CODIGO_EMPRESA = TALMA.PKG_TALMA.GET_EMPRESA"));
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("LOGOTIPO")).IsNull())
            return nullptr;
        const QByteArray bytes = q.FieldByName(QStringLiteral("LOGOTIPO")).AsBytes();
        DecodedLogo &last = lastLogo();
        if (bytes != last.bytes) {
            // The picture is replaced before the bytes: if decoding throws, the old pair still
            // belongs together. A failed decode is remembered too, as a null image, and equal
            // bytes are not tried again.
            last.image = BitmapFile::Decode(bytes);
            last.bytes = bytes;
        }
        if (last.image.isNull())
            return nullptr;
        return std::make_unique<QImage>(last.image);
    } catch (...) {
        return nullptr;
    }
}

QString GetUsuarioBanco()
{
    TQuery q;
    // USER is a reserved word in Oracle, so the alias has to be quoted.
    q.SQL().Add(QStringLiteral("select user \"USER\" from dual"));
    q.Open();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

QVariant GetEmpresaAtual()
{
    TQuery q;
    q.SQL().Add(QStringLiteral("select TALMA.PKG_TALMA.Get_Empresa EMPRESA from dual"));
    q.Open();
    return QVariant(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

// Library_ExGabarito compares this with the local clock passed through the same ToDays, so a
// difference of 0.125 is three hours.
double GetDataHoraServidor()
{
    TQuery q;
    q.SQL().Add(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return DateTime::ToDays(q.FieldByName(QStringLiteral("Data")).AsDateTime());
}

QString GetParametrosSessaoBDE()
{
    static const QString marker = QStringLiteral("*BDE*");
    TQuery q;
    q.DatabaseName = QStringLiteral("data_base");
    q.SQL().Add(QStringLiteral("select * from talma.talma_session where name like '*BDE*%' order by n_value"));
    q.Open();
    TStrings lines;
    for (; !q.Eof(); q.Next()) {
        QString name = q.FieldByName(QStringLiteral("name")).AsString();
        // A row named *BDE*LANGUAGE with value 2 becomes the line LANGUAGE=2, which Library_DBSync
        // then looks up by name.
        name.remove(marker, Qt::CaseSensitive);
        lines.Add(name + QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value")).AsString());
    }
    q.Close();
    q.SQL().Clear();
    // Runs only after every row has been read into lines; a second call returns just what was
    // written since.
    q.SQL().Add(QStringLiteral("delete talma.talma_session where name like '*BDE*%'"));
    q.ExecSQL();
    return lines.Text();
}
