#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QListWidget;
class QObject;
class QWidget;

// The Tag of a window or control: a number the program gives it to mark how
// the shared routines treat it (99: left alone; 55: live only while editing;
// 66: see ModoConsulta) or, for a window, what it returns to its opener.
int Tag(const QObject *objeto);
void DefineTag(QObject *objeto, int tag);

// Grey of a control that cannot be changed (RGB 232, 232, 232).
QColor CorConsulta();

// A register window's controls in browse mode: input fields disabled and
// grey; date edits also read-only; check boxes disabled; combo boxes
// disabled and grey, but Tag 99 is left alone and Tag 66 is enabled and
// white; tool buttons untouched, but Tag 99 enabled; push buttons enabled,
// but "btnOK", "btncancelar" and Tag 55 disabled, and Tag 66 disabled.
void ModoConsulta(QWidget *janela);
// Edit mode, the reverse: input fields enabled and white (the system's
// window colour); combo boxes enabled and white, but Tag 99 left alone and
// Tag 66 disabled and grey; tool buttons enabled; push buttons disabled, but
// "btnOK", "btncancelar" and Tag 55 enabled (Tag 66 stays disabled).
void ModoEdicao(QWidget *janela);

// CondicaoLista over the checked items of a check list, in list order.
QString CondicaoLista(const QListWidget &lista, const QString &campo);

// The band across the top of a report or utility window that names it:
// "Panel1", centred, raised, bold, white on the system's green.
QLabel *FaixaTitulo(const QString &texto, QWidget *dono);
