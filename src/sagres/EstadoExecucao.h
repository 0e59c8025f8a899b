#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the person chose for a run (the export window's boxes, or the
// options of `lumar-cli export`).
struct OpcoesExportacao
{
    QString referencia;      // "01".."13" (the first two characters of the reference box), "==" or ""
    QString referenciaTexto; // the reference item as shown ("03 - Março"), for the error report
    QString empresa;         // entity code as typed
    QString unidade;         // managing-unit code as typed
    QString caminho;         // output folder, ending with the separator
    bool naoExportarIniciais = false; // chINICIAL
    bool exportarElenco = false;      // chElenco
    bool somentePrefeitura = false;   // rzChEmpresa (ticked and shown)

    // The two boxes as the reference presets them: for January the initial
    // files go and the chart of accounts is filled; for the other months and
    // for "13", the reverse.
    void aplicaReferencia(const QString &mes);
};

// The state of one export run: the year, the reference, the period, the
// managing unit and the entities whose data go into the files. The checks
// build it before the first file; the generators read it and never change
// it. The period's date literals and the entity filter are worked out from
// it, so that they always agree with each other.
class EstadoExecucao
{
public:
    EstadoExecucao() = default;
    // The period of a reference ("01" to "12": the month; "13": the year's
    // closing, 31 December alone) of a year.
    EstadoExecucao(int ano, const QString &referencia);

    // Copies with one more piece of the state.
    // The managing unit (digits).
    EstadoExecucao comUnidade(const QString &unidade) const;
    // The entities of the run; `comSemEntidade`: rows that belong to no
    // entity go too (a run of the whole unit).
    EstadoExecucao comEntidades(const QList<qint64> &entidades, bool comSemEntidade) const;
    // How commitment numbers are formatted ("P", "D" or "M").
    EstadoExecucao comFormatoEmpenho(const QString &formato) const;

    int anoNumero() const { return m_ano; }
    QString ano() const;              // "2015"
    const QString &referencia() const { return m_referencia; } // "01".."13"
    const QDate &inicio() const { return m_inicio; }
    const QDate &fim() const { return m_fim; }
    const QString &unidade() const { return m_unidade; }
    const QList<qint64> &entidades() const { return m_entidades; }
    bool comSemEntidade() const { return m_comSemEntidade; }
    const QString &formatoEmpenho() const { return m_formatoEmpenho; }

    // The period's first and last days as SQL date literals ('dd.mm.yyyy').
    QString literalInicio() const;
    QString literalFim() const;
    // A column within the period, both days included.
    QString periodo(const QString &coluna) const;
    // The reference month, "01" to "12", from the period's first day ("12"
    // for the year's closing).
    QString mes() const;
    bool janeiro() const { return m_inicio.month() == 1; }
    // What starts every file name: the unit in six digits, the reference and
    // the year ("000012032015").
    QString prefixo() const;

    // The entity filter, " AND (TABEMPRESA.EMPRESA IN (1,3) OR
    // TABEMPRESA.EMPRESA IS NULL) ", with `coluna` in place of
    // TABEMPRESA.EMPRESA. Empty when no entity was given (a state the
    // checks did not build: they always name at least one).
    QString filtroNaColuna(const QString &coluna) const;
    // The entities as the filter lists them: "(1,3)".
    QString listaEntidades() const;
    // The same without the brackets: "1,3".
    QString codigosEntidades() const;

private:
    int m_ano = 0;
    QString m_referencia;
    QDate m_inicio;
    QDate m_fim;
    QString m_unidade;
    QList<qint64> m_entidades;
    bool m_comSemEntidade = false;
    QString m_formatoEmpenho = QStringLiteral("P");
};
