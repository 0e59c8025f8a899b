#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>
#include <QStringList>

class ConexaoFirebird;

// The cover letter that sends the month's annexes to the court ("OFÍCIO DE
// ENCAMINHAMENTO"): number, place and date, addressee, the month, and the
// mayor's signature; the court's letterhead block only when the letter is
// not printed on letterhead paper. Options: "number" (the letter's number),
// "date" (dd/mm/yyyy; today when absent), "addressee-file" (a text file whose
// lines replace the four addressee lines), "letterhead-paper" ("yes", the
// default, or "no").
class RelatorioOficio : public GeradorRelatorio
{
public:
    struct Carta
    {
        int mes = 0;
        int exercicio = 0;
        QString numero;
        QDate data;
        QStringList destinatario;
        bool papelTimbrado = true;
    };

    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static Relatorio gera(ConexaoFirebird &conexao, const Carta &carta);

    static QString rotulo() { return QStringLiteral("ANEXO TC-18"); }
    // The four addressee lines the dialog starts with.
    static QStringList destinatarioPadrao();
    // The letter's date typed "dd/mm/yyyy"; invalid when it is not a date.
    static QDate leData(const QString &texto);
    // The message for a date that is not one: it names the field "Data".
    static QString mensagemData(const QString &texto);
    // The body's sentence for the month (its name, at most 15 characters).
    static QString corpo(int mes);
};
