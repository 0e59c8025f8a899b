/*
 * Holds the list messages and the routine that turns a list choice into report parameters.
 * montaParametros first checks and fills the period according to the list, and refuses through the
 * returned box and focus. It then sets the Tag from the entry's tag kind. exercicioDoCliente reads
 * the financial year the routine may ask for.
 */
#include "reports/ParametrosRelatorio.h"

#include "reports/DefinicaoRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "shell/Consulta.h"
#include "shell/ErroLumar.h"

namespace MensagensRelatorio {
QString especifiquePeriodo()
{
    return QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
}
QString mesNecessario()
{
    return QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
}
QString escolhaMes()
{
    return QStringLiteral("Escolha o Mês de Referência !");
}
QString inicioAposFim()
{
    return QStringLiteral("A Data Inicial do Período é Posterior à Data Final!");
}
QString titulo()
{
    return QStringLiteral("Atenção");
}
}

MontagemParametros montaParametros(const DefinicaoRelatorio &definicao, const EscolhaPeriodo &escolha,
                                   const std::function<int()> &exercicio, const QMap<QString, QString> &opcoes)
{
    using namespace MensagensRelatorio;
    MontagemParametros m;
    ParametrosRelatorio &p = m.parametros;
    p.opcoes = opcoes;
    // A month outside 1 to 12 counts as no month.
    const int mes = escolha.mes >= 1 && escolha.mes <= 12 ? escolha.mes : 0;
    p.mes = mes;
    // Each refusal returns a copy of m holding the parameters filled so far, the box and the
    // control to focus.
    const auto recusa = [&m](const QString &texto, MontagemParametros::Foco foco) {
        m.recusa = Caixa{texto, titulo(), Icone::Informacao};
        m.foco = foco;
        return m;
    };

    switch (definicao.lista) {
    case ListaRelatorios::Anexos: {
        if (!mes && !escolha.inicio.isValid())
            return recusa(especifiquePeriodo(), MontagemParametros::Foco::Inicio);
        if (mes) {
            // The year is asked for only here and for an empty end. Example: month 3 with year
            // 2024 gives 1 March to 31 March 2024.
            p.exercicio = exercicio();
            p.inicio = PeriodoRelatorio::primeiroDia(mes, p.exercicio);
            p.fim = PeriodoRelatorio::ultimoDia(mes, p.exercicio);
        } else {
            p.inicio = escolha.inicio;
            p.fim = escolha.fim;
            // An end left empty is the one leaving the start would have filled.
            if (!p.fim.isValid()) {
                p.exercicio = exercicio();
                // The last day of the start's month in the financial year, whatever year the start
                // date has.
                p.fim = PeriodoRelatorio::ultimoDia(p.inicio.month(), p.exercicio);
            }
            if (p.inicio > p.fim)
                return recusa(inicioAposFim(), MontagemParametros::Foco::Inicio);
        }
        // Checked after the dates, so a period error is reported first.
        if (definicao.exigeMes && !mes)
            return recusa(mesNecessario(), MontagemParametros::Foco::Mes);
        if (definicao.passaPeriodo) {
            p.DTAINICIO = PeriodoRelatorio::textoInicio(p.inicio);
            p.DTAFIM = PeriodoRelatorio::textoData(p.fim);
        }
        break;
    }
    // Regional, LC 101 and utility entries set no dates, so DTAINICIO, DTAFIM, inicio and fim stay
    // empty.
    case ListaRelatorios::Regionais:
        if (!mes && definicao.tag != ConteudoTag::Anual)
            return recusa(escolhaMes(), MontagemParametros::Foco::Mes);
        break;
    case ListaRelatorios::LC101:
        if (!mes)
            return recusa(escolhaMes(), MontagemParametros::Foco::Mes);
        break;
    case ListaRelatorios::Utilitarios:
        break;
    }

    switch (definicao.tag) {
    case ConteudoTag::Nenhum:
        p.Tag = 0;
        break;
    case ConteudoTag::Mes:
        p.Tag = mes;
        break;
    case ConteudoTag::Bimestre:
        // Example: month 5 gives bimester 3; no month gives 0.
        p.Tag = PeriodoRelatorio::bimestre(mes);
        break;
    case ConteudoTag::Anual:
        p.Tag = 99;
        break;
    }
    return m;
}

int exercicioDoCliente(ConexaoFirebird &conexao)
{
    Consulta q(conexao, QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.abre();
    bool ok = false;
    // With no CADCLI row, ok stays false, so it throws just as it does for a text that is not a
    // number.
    const int ano = q.proximo() ? q.texto(0).trimmed().toInt(&ok) : 0;
    q.fecha();
    if (!ok || ano < 1 || ano > 9999)
        throw ErroLumar(QStringLiteral("O exercício do cadastro do cliente (CADCLI.MEXER) não é um ano."));
    return ano;
}
