/*
 * Default behaviour and helpers shared by the report generators: the base refuses workbooks, does
 * nothing after output, and works out template and workbook paths.
 */
#include "reports/GeradorRelatorio.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"

#include <QFileInfo>


bool GeradorRelatorio::gravaPlanilha(Tdm &, const ParametrosRelatorio &, Dialogo &, const QString &)
{
    throw ErroLumar(QStringLiteral("Este relatório não grava planilha."));
}

void GeradorRelatorio::conclui(Tdm &, const ParametrosRelatorio &, Dialogo &)
{
}

QString GeradorRelatorio::modelo(const QString &arquivoModelo)
{
    const QString pasta = PastaSistema(QStringLiteral("RTM"));
    // No template folder or no file name gives empty, and the built-in layout prints.
    if (pasta.isEmpty() || arquivoModelo.isEmpty())
        return {};
    const QString caminho = ArquivoNaPasta(pasta, arquivoModelo);
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

void GeradorRelatorio::abre(Consulta &consulta, Dialogo &dialogo)
{
    consulta.abreEsperando([&dialogo] { dialogo.processaEventos(); });
}

QString GeradorRelatorio::caminhoPlanilha(const QString &caminho)
{
    const QString c = caminho.trimmed();
    // Examples: "" stays "", "a.xlsx" is unchanged, "a.XLS" becomes "a.XLSx" and "a" becomes
    // "a.xlsx".
    if (c.isEmpty() || c.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return c;
    if (c.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return c + u'x';
    return c + QStringLiteral(".xlsx");
}
