#pragma once

#include "reports/GeradorRelatorio.h"
#include "shell/PacoteDados.h"

class ConexaoFirebird;

// "DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS" (Anexo I -
// Modelo 10 - RGF): personnel and pension expense of the twelve months ending
// at the reference month. The rows are rewritten in LC101_ANX10.XML on every
// run and computed in its copy LC101_ANX10C.XML (fields VALOR1 to VALOR12 the
// previous year's months, VALOR13 to VALOR24 the year's), one grouped
// statement per row and year; the copy is kept as LC101_DP<mm>.XML at the
// ends of the four-month periods and deleted once the report was shown.
class RelatorioDtp : public GeradorRelatorio
{
public:
    // The chamber: a name that, upper-cased, begins with "CAM" or "CÂM".
    static bool camara(const QString &entidade);
    // What joins the month to a row's filter: power 01 (the chamber) is left
    // out of the executive's expense.
    static QString conector(const QString &entidade);
    // The twelve VALOR indexes printed for month `mes`, oldest first.
    static QList<int> colunas(int mes);
    // "PODER EXECUTIVO MUNICIPAL - Junho/2014 a Maio/2015".
    static QString periodo(const QString &entidade, int mes, int ano);
    // The totals of the TI rows, over the 24 months.
    static void totaliza(PacoteDados &conjunto);

    static QString sqlDespesa(const QString &conector, const QString &filtro);
    static QString sqlReceita(const QString &filtro);

    // Fills the value rows of the computed set from the connections
    // (`anterior` null: the previous year's months stay 0) and totals it.
    static void calcula(PacoteDados &conjunto, const QString &entidade, ConexaoFirebird &atual,
                        ConexaoFirebird *anterior);
    static QList<Relatorio> relatorio(const PacoteDados &conjunto, const QString &entidade, const QString &cid,
                                      int mes, int ano, const QList<Relatorio::Assinatura> &assinaturas);

    static QString mensagemSemMes();      // "Especifique o Mês!"
    static QString mensagemErroCopia();
    static QString mensagemDigitacao();

    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    void conclui(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
};
