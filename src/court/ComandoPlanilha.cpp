#include "court/ComandoPlanilha.h"

#include "court/PlanilhaExecucaoDespesa.h"
#include "shell/DialogoComando.h"
#include "shell/ErroLumar.h"
#include "shell/SinalEncerramento.h"
#include "shell/Tdm.h"
#include "shell/TratamentoErro.h"

#include <QTextStream>

namespace {

const QString &PREFIXO = DialogoComando::PREFIXO;

} // namespace

int ComandoPlanilha::executa(const OpcoesComandoPlanilha &o, QTextStream &saida, QTextStream &erro)
{
    const auto recusa = [&erro](const QString &texto) {
        erro << PREFIXO << texto << '\n';
        erro.flush();
        return int(Recusada);
    };
    if (o.mes && (o.de || o.ate))
        return recusa(QStringLiteral("use --month ou --from/--to, não os dois"));
    if (o.de.has_value() != o.ate.has_value())
        return recusa(QStringLiteral("um período precisa de --from e --to"));
    if (!o.somenteConsulta && o.xlsx.isEmpty())
        return recusa(QStringLiteral("workbook precisa de --xlsx ARQUIVO"));

    OpcoesPlanilha p;
    p.mes = o.mes ? o.mes->toInt() : 0;
    p.dataInicio = o.de.value_or(QString());
    p.dataFim = o.ate.value_or(QString());
    p.empresa = o.entidade.value_or(QString());
    if (o.entidade && p.empresa.trimmed().isEmpty())
        return recusa(QStringLiteral("--entity precisa do número de uma entidade (sem --entity: todas)"));
    p.somentePagamentos = o.somentePagamentos;
    p.restos = o.restos;

    DialogoComando dialogo(erro);
    Dialogo::instala(&dialogo);
    struct Desinstala
    {
        ~Desinstala() { Dialogo::instala(nullptr); }
    } desinstala;

    try {
        Tdm dm;
        dm.DataModuleCreate();
        PlanilhaExecucaoDespesa planilha(dm.Conexao, dialogo);
        // Taken over from the database engine, which installed its own
        // handlers on connecting.
        SinalEncerramento sinais;
        QObject::connect(&sinais, &SinalEncerramento::recebido, [&planilha] { planilha.para(); });

        if (o.somenteConsulta) {
            const qint64 n = planilha.somenteConsulta(p);
            if (n < 0)
                return Recusada;
            saida << "CONSULTA\t" << n << '\n';
            saida.flush();
            return Gravada;
        }
        if (o.progresso)
            planilha.progresso = [&erro](qint64 feitas, qint64 total) {
                erro << "\r\033[K" << feitas << "/" << total << " linhas";
                erro.flush();
            };
        const PlanilhaExecucaoDespesa::Resultado r = planilha.grava(p, o.xlsx);
        if (o.progresso)
            erro << "\r\033[K";
        switch (r) {
        case PlanilhaExecucaoDespesa::Resultado::Gravada:
            saida << o.xlsx << '\t' << planilha.eventos() << '\t' << planilha.folhas() << '\n';
            saida.flush();
            return Gravada;
        case PlanilhaExecucaoDespesa::Resultado::Parada:
            dialogo.mensagem(QStringLiteral("Interrompido: nenhuma planilha gravada."), QStringLiteral("Atenção"));
            return Recusada;
        case PlanilhaExecucaoDespesa::Resultado::Recusada:
        case PlanilhaExecucaoDespesa::Resultado::SemDados:
            return Recusada;
        }
        return Recusada;
    } catch (const ErroArquivo &e) {
        // The workbook's own message, which names the cause.
        dialogo.mensagem(e.mensagem(), QStringLiteral("Atenção"), Icone::Erro);
        return Falha;
    } catch (const std::exception &e) {
        const RespostaExcecao resposta = ClassificaExcecao(e);
        if (resposta.caixa)
            dialogo.mensagem(*resposta.caixa);
        else if (!dynamic_cast<const EncerrarPrograma *>(&e))
            dialogo.mensagem(QString::fromUtf8(e.what()), QStringLiteral("Erro"), Icone::Erro);
        return Falha;
    }
}

QString ComandoPlanilha::ajuda()
{
    return QStringLiteral(
        "Uma linha por evento (empenho, liquidação, desconto, pagamento, anulação), por entidade sob o\n"
        "título \"ENTIDADE: \"; sem --entity, todas as entidades. Acima de 1.048.576 linhas a planilha\n"
        "continua em outra folha. Saída: 0 gravada (ARQUIVO, eventos e folhas na saída padrão);\n"
        "2 recusado, \"Sem Dados para Exportar...\" ou interrompido (nada gravado); 3 falha (banco de\n"
        "dados, arquivo), nenhum arquivo deixado.");
}
