#include "reports/GeradorRelatorio.h"

#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"

#include <QFileInfo>

#include <chrono>
#include <future>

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
    if (pasta.isEmpty() || arquivoModelo.isEmpty())
        return {};
    const QString caminho = ArquivoNaPasta(pasta, arquivoModelo);
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

void GeradorRelatorio::abre(Consulta &consulta, ConexaoFirebird &conexao, Dialogo &dialogo)
{
    // Connected here, so that whatever runs on connecting runs on this thread.
    conexao.anexo();
    auto abertura = std::async(std::launch::async, [&consulta] { consulta.abre(); });
    while (abertura.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        dialogo.processaEventos();
    abertura.get();
}
