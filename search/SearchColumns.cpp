#include "search/SearchColumns.h"

#include "platform/AsciiCase.h"
#include "platform/Exceptions.h"

TColunasPesquisa DistribuiColunas(const QStringList &colunas, bool multipla, const QString &nomeCampoAtivo,
                                  int colunasGrade)
{
    TColunasPesquisa d;
    for (int i = 0; i < colunasGrade; ++i) {
        d.Vinculos.append(QString());
        d.Visiveis.append(false);
    }
    const int deslocamento = multipla ? 0 : 1;
    const int ultima = colunasGrade - 1; // the active flag's, never shown
    d.Vinculos[ultima] = nomeCampoAtivo;
    for (int i = 0; i < colunas.size(); ++i) {
        const QString nome = UpperAsciiOnly(colunas[i]);
        if (nome == nomeCampoAtivo)
            d.PosicaoAtivo = i;
        if (multipla && nome == QLatin1String("SEL"))
            d.PosicaoSel = i;
        if (i + deslocamento >= colunasGrade)
            throw Exception(QStringLiteral("The grid has no column for the result column %1 (%2)").arg(i + 1).arg(colunas[i]));
        d.Vinculos[i + deslocamento] = colunas[i];
    }
    if (multipla && d.PosicaoSel != 0)
        throw Exception(QStringLiteral("With multiple selection the first result column must be SEL"));
    d.Lista = colunas;
    if (d.PosicaoAtivo >= 0)
        d.Lista.removeAt(d.PosicaoAtivo);
    d.Mostradas = int(d.Lista.size());
    for (int i = 0; i < colunas.size(); ++i)
        d.Visiveis[i + deslocamento] = i != d.PosicaoAtivo && i + deslocamento < ultima;
    if (d.PosicaoSel >= 0)
        d.Lista.removeFirst(); // SEL, first
    return d;
}

int ColunaResultado(int resultField, bool multipla, int quantidade)
{
    const int coluna = multipla ? resultField : resultField - 1;
    if (coluna < 0 || coluna >= quantidade)
        throw Exception(QStringLiteral("The result has no column %1").arg(resultField));
    return coluna;
}
