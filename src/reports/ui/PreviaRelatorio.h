#pragma once

#include <QDialog>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class Relatorio;

// The screen preview every report prints to first: the pages as they will
// print, maximised at 100 %, with buttons to print (through the print
// dialog) and to save the report as a PDF file. It paints through the same
// RenderizadorRelatorio as the PDF writer, so what is seen is what prints.
// The report must outlive the window.
class PreviaRelatorio : public QDialog
{
    Q_OBJECT
public:
    explicit PreviaRelatorio(const Relatorio &relatorio, QWidget *pai = nullptr);
    ~PreviaRelatorio() override;

    // Shows the report maximised and modal; returns when the person closes it.
    static void mostra(const Relatorio &relatorio, QWidget *pai = nullptr);

    QPrintPreviewWidget *previa() const { return m_previa; }
    int paginas() const;

    // Writes the report to the PDF file; on failure says so through
    // Dialogo and returns false.
    bool salvaPdf(const QString &caminho);

public slots:
    void imprime();
    void salvaComoPdf();

private:
    void desenha(QPrinter *impressora);
    void atualizaPagina();

    const Relatorio &m_relatorio;
    QPrinter *m_impressora = nullptr;
    QPrintPreviewWidget *m_previa = nullptr;
    QLabel *m_pagina = nullptr;
};
