#pragma once

#include <QString>
#include <exception>

// Base of every failure the program reports: carries the text the person
// reads (already in Portuguese where it comes from us) and what happened.
class ErroLumar : public std::exception
{
public:
    explicit ErroLumar(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}
    const QString &mensagem() const { return m_mensagem; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// A conversion of typed or stored text into a number or a date failed.
class ErroConversao : public ErroLumar
{
public:
    using ErroLumar::ErroLumar;
};

// A file or folder could not be read, written or created.
class ErroArquivo : public ErroLumar
{
public:
    ErroArquivo(QString mensagem, QString caminho)
        : ErroLumar(std::move(mensagem)), m_caminho(std::move(caminho)) {}
    const QString &caminho() const { return m_caminho; }

private:
    QString m_caminho;
};

// An error of the dataset layer (the in-memory tables over queries): a key
// violation, a required field left empty, a field that does not exist. Its
// texts are the dataset layer's own, in English, and are translated by the
// application exception handler.
class ErroConjuntoDados : public ErroLumar
{
public:
    using ErroLumar::ErroLumar;
};

// The program must end: a message has already been shown to the person
// (a missing database or client library). The message loop ends at once.
class EncerrarPrograma : public ErroLumar
{
public:
    using ErroLumar::ErroLumar;
};
