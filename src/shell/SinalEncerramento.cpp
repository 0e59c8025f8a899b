#include "shell/SinalEncerramento.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_tubo[2] = {-1, -1};
volatile sig_atomic_t g_pendente = 0;
struct sigaction g_anteriorInt;
struct sigaction g_anteriorTerm;

extern "C" void aoSinal(int sinal)
{
    if (g_pendente == sinal) {
        // Asked again before the program could stop: end now.
        ::signal(sinal, SIG_DFL);
        ::raise(sinal);
        return;
    }
    g_pendente = sinal;
    const int erroAntes = errno;
    const unsigned char byte = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_tubo[1], &byte, 1);
    errno = erroAntes;
}

} // namespace

SinalEncerramento::SinalEncerramento(QObject *pai) : QObject(pai)
{
    if (g_tubo[0] >= 0 || ::pipe(g_tubo) != 0)
        return;
    for (int fd : g_tubo) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    m_notificador = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SinalEncerramento::le);

    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    g_pendente = 0;
    ::sigaction(SIGINT, &acao, &g_anteriorInt);
    ::sigaction(SIGTERM, &acao, &g_anteriorTerm);
}

SinalEncerramento::~SinalEncerramento()
{
    if (!m_notificador)
        return;
    ::sigaction(SIGINT, &g_anteriorInt, nullptr);
    ::sigaction(SIGTERM, &g_anteriorTerm, nullptr);
    delete m_notificador;
    ::close(g_tubo[0]);
    ::close(g_tubo[1]);
    g_tubo[0] = g_tubo[1] = -1;
}

void SinalEncerramento::le()
{
    unsigned char byte = 0;
    bool leu = false;
    while (::read(g_tubo[0], &byte, 1) == 1)
        leu = true;
    if (!leu)
        return;
    m_sinal = byte;
    emit recebido(m_sinal);
}

#else

SinalEncerramento::SinalEncerramento(QObject *pai) : QObject(pai) {}
SinalEncerramento::~SinalEncerramento() = default;
void SinalEncerramento::le() {}

#endif
