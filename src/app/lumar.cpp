// lumar: the desktop program.

#include "shell/Pastas.h"
#include "shell/Tdm.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/AplicacaoLumar.h"
#include "shell/ui/DialogoQt.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    AplicacaoLumar app(argc, argv);
    DialogoQt dialogo;
    Dialogo::instala(&dialogo);

    const QStringList args = app.arguments();
    const qsizetype home = args.indexOf(QStringLiteral("--home"));
    if (home >= 0 && home + 1 < args.size())
        DefinePastaPrograma(args[home + 1]);

    Tdm dm;
    try {
        dm.DataModuleCreate();
    } catch (const std::exception &e) {
        AppException(e);
        return 1;
    }

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("LUMAR"));
    janela.setCentralWidget(new QLabel(QStringLiteral("Lumar %1").arg(QStringLiteral(LUMAR_VERSAO))));
    janela.statusBar()->showMessage(PastaSistema(QStringLiteral("D")));
    janela.resize(900, 600);
    janela.show();
    return app.exec();
}
