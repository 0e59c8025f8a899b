#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ConexaoFirebird;

// The withholding marks of the revenue accounts (RECDIS.INSS, PREV, IRRF,
// ISSQN: "S", "N" or empty): which extra-budgetary account receives the
// withholdings of which tax. The annual revenue workbook's window marks INSS
// and the pension scheme (IPSEP); the expense workbook's window all four,
// whose split it prints. At most one mark of an account is "S".
class MarcasRetencao
{
public:
    enum class Janela { Receita, Despesa };

    struct Marca
    {
        QString coluna; // RECDIS column
        QString titulo; // grid title
    };

    struct Ficha
    {
        qint64 ficha = 0;
        QString descricao;   // RECTAB.NOMRE ("Descrição da Ficha")
        QStringList marcas;  // in the order of marcas(janela)
    };

    // The marks of each window, in grid order.
    static QList<Marca> marcas(Janela janela);
    // The accounts of the grid (Q_FICHA_INSS): the extra-budgetary accounts
    // that received withholdings (and, in the expense window, the income-tax
    // and service-tax revenue codes).
    static QString sql(Janela janela);
    static QList<Ficha> le(ConexaoFirebird &conexao, Janela janela);
    // The marks of one account as the database holds them.
    static QStringList le(ConexaoFirebird &conexao, Janela janela, qint64 ficha);

    // A click on mark `indice`: a mark not "S" becomes "S" and the others
    // "N"; a mark "S" clears the row (every mark "N").
    static QStringList alterna(const QStringList &marcas, int indice);

    // Stores the marks of one account at once, in a transaction of its own:
    // only the mark columns, keyed by FICHA, in one statement. A database
    // error is thrown.
    static void grava(ConexaoFirebird &conexao, Janela janela, qint64 ficha, const QStringList &marcas);

    // "Atenção: O seguinte erro ocorreu: \r\r" + message + "\r\r" + "Operação Cancelada !!!"
    static QString mensagemErro(const QString &mensagemBanco);
};
