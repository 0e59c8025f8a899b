#include "shell/ui/AplicacaoLumar.h"

#include "shell/TratadorExcecao.h"

AplicacaoLumar::AplicacaoLumar(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("LUMAR"));
    setApplicationVersion(QStringLiteral(LUMAR_VERSAO));
}

bool AplicacaoLumar::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        if (!AppException(e))
            exit(1);
    }
    return false;
}
