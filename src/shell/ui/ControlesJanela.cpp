#include "shell/ui/ControlesJanela.h"

#include "shell/FuncoesJanela.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

const char *const PROPRIEDADE_TAG = "Tag";

void pinta(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
    w->update();
}

QColor corBranca()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void aplicaModo(QWidget *janela, bool edicao)
{
    const QColor cinza = CorConsulta();
    const QColor branco = corBranca();
    const QColor corCampo = edicao ? branco : cinza;

    for (QWidget *w : janela->findChildren<QWidget *>()) {
        const int tag = Tag(w);
        if (auto *data = qobject_cast<QDateTimeEdit *>(w)) {
            data->setEnabled(edicao);
            data->setReadOnly(!edicao);
            pinta(data, corCampo);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
                   || qobject_cast<QAbstractSpinBox *>(w)) {
            // A line edit inside a combo box or a spin box follows its owner.
            if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            w->setEnabled(edicao);
            pinta(w, corCampo);
        } else if (qobject_cast<QCheckBox *>(w)) {
            w->setEnabled(edicao);
        } else if (qobject_cast<QComboBox *>(w)) {
            if (tag == 99)
                continue;
            const bool ativo = tag == 66 ? !edicao : edicao;
            w->setEnabled(ativo);
            pinta(w, ativo ? branco : cinza);
        } else if (qobject_cast<QToolButton *>(w)) {
            if (tag == 99 || edicao)
                w->setEnabled(true);
        } else if (qobject_cast<QPushButton *>(w)) {
            const QString nome = w->objectName();
            if (tag == 66)
                w->setEnabled(false);
            else if (tag == 55 || nome == QLatin1String("btnOK") || nome == QLatin1String("btncancelar"))
                w->setEnabled(edicao);
            else
                w->setEnabled(!edicao);
        }
    }
}

}

int Tag(const QObject *objeto)
{
    return objeto ? objeto->property(PROPRIEDADE_TAG).toInt() : 0;
}

void DefineTag(QObject *objeto, int tag)
{
    if (objeto)
        objeto->setProperty(PROPRIEDADE_TAG, tag);
}

QColor CorConsulta()
{
    return QColor(232, 232, 232);
}

void ModoConsulta(QWidget *janela)
{
    aplicaModo(janela, false);
}

void ModoEdicao(QWidget *janela)
{
    aplicaModo(janela, true);
}

QString CondicaoLista(const QListWidget &lista, const QString &campo)
{
    QStringList marcados;
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i)->checkState() == Qt::Checked)
            marcados << lista.item(i)->text();
    return CondicaoLista(marcados, campo);
}

QLabel *FaixaTitulo(const QString &texto, QWidget *dono)
{
    auto *faixa = new QLabel(texto, dono);
    faixa->setObjectName(QStringLiteral("Panel1"));
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setFrameStyle(QFrame::Panel | QFrame::Raised);
    faixa->setMinimumHeight(36);
    QFont negrito = faixa->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    faixa->setFont(negrito);
    faixa->setStyleSheet(QStringLiteral("background: #005f61; color: white; padding: 6px;"));
    return faixa;
}
