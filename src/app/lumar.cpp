// lumar: the desktop program.

#include "pcasp/CriaPCASP.h"
#include "shell/Pastas.h"
#include "shell/SinalEncerramento.h"
#include "shell/Tdm.h"
#include "shell/TraducoesQt.h"
#include "shell/TratadorExcecao.h"
#include "shell/ui/AplicacaoLumar.h"
#include "app/ui/DialogoQt.h"
#include "app/ui/TFrmPrincipalPE2015.h"

int main(int argc, char *argv[])
{
    AplicacaoLumar app(argc, argv);
    CarregaTraducoesQt();
    DialogoQt dialogo;
    Dialogo::instala(&dialogo);

    // The launching module's own arguments, without our --home DIR.
    QStringList args = app.arguments();
    const qsizetype home = args.indexOf(QStringLiteral("--home"));
    if (home >= 0 && home + 1 < args.size()) {
        DefinePastaPrograma(args[home + 1]);
        args.remove(home, 2);
    }

    Tdm::defineFabricaPCASP(&CriaPCASP);
    Tdm dm;
    try {
        dm.DataModuleCreate();
    } catch (const std::exception &e) {
        AppException(e);
        return 1;
    }

    TFrmPrincipalPE2015 principal(args.value(2));
    // SIGTERM (the desktop session ending) and Ctrl-C close the program as
    // "Sair" does, after cancelling a run; taken over from the database
    // engine, whose handlers its first connection installed.
    SinalEncerramento sinais;
    QObject::connect(&sinais, &SinalEncerramento::recebido, &principal, &TFrmPrincipalPE2015::encerra);
    principal.showMaximized();
    return app.exec();
}
