#pragma once
// Session and company queries, and the library-wide variables of the form framework. Every function
// runs its own temporary query on Data_Base; only the logo's decoded picture is kept, for equal bytes.
#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

QString GetNomeEmpresa(double codigo_empresa);
// The current company's logo, or none (every failure gives none, silently; a bitmap file shorter
// than its headers declare is none).
std::unique_ptr<QImage> GetLogotipoEmpresa();
QString GetUsuarioBanco();
QVariant GetEmpresaAtual();
// Server date and time as a day count since 30 December 1899.
double GetDataHoraServidor();
// The host's hand-over parameters as "name=value" lines (each ending CR LF); the rows are deleted.
QString GetParametrosSessaoBDE();

extern bool FormCriado;
extern QString NomeFormAtivo;
