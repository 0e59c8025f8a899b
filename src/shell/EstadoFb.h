#pragma once

#include <firebird/Interface.h>

// A status object of the client library that throws FbException on error and
// is given back to the library when it goes out of scope.
class EstadoFb : public Firebird::ThrowStatusWrapper
{
public:
    explicit EstadoFb(Firebird::IMaster *master) : EstadoFb(master->getStatus()) {}
    ~EstadoFb() { m_status->dispose(); }
    EstadoFb(const EstadoFb &) = delete;
    EstadoFb &operator=(const EstadoFb &) = delete;

private:
    explicit EstadoFb(Firebird::IStatus *estado) : Firebird::ThrowStatusWrapper(estado), m_status(estado) {}
    Firebird::IStatus *m_status;
};
