#include "SistemaContabilTeste.h"

#include "accounting/BancoContabil.h"
#include "shell/ConexaoFirebird.h"
#include "shell/Consulta.h"

#include <QRegularExpression>

namespace {

void conectaAno(ConexaoFirebird &c, const QString &caminho)
{
    c.parametros.banco = caminho;
    c.parametros.usuario = QStringLiteral("SYSDBA");
}

}

SistemaContabilTeste::SistemaContabilTeste(const QString &ano, const QString &tipoEntidade)
    : SistemaTeste(Anterior | Pcasp, ano), m_ano(ano)
{
    BancoContabil::cria(BancoContabil::Ano, bancoAno());
    ConexaoFirebird c;
    conectaAno(c, bancoAno());
    c.executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, ?, ?)"), {cliente(), tipoEntidade});
    c.executa(QStringLiteral("INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST, BLOQBANCO) VALUES (1, ?, ?, 'PE', 'N')"),
              {cliente(), ano});
}

QString SistemaContabilTeste::bancoAno() const
{
    return dados() + QStringLiteral("ARQ%1/VORA%1.FDB").arg(m_ano);
}

void SistemaContabilTeste::executa(const QString &script) const
{
    static const QRegularExpression fim(QStringLiteral(";\\s*(\\n|$)"));
    ConexaoFirebird c;
    conectaAno(c, bancoAno());
    for (const QString &comando : script.split(fim, Qt::SkipEmptyParts))
        if (!comando.trimmed().isEmpty())
            c.executa(comando);
}

QVariantList SistemaContabilTeste::coluna(const QString &sql) const
{
    ConexaoFirebird c;
    conectaAno(c, bancoAno());
    Consulta q(c, sql);
    q.abre();
    QVariantList valores;
    while (q.proximo())
        valores << q.valor(0);
    q.fecha();
    return valores;
}

QString SistemaContabilTeste::valor(const QString &sql) const
{
    const QVariantList v = coluna(sql);
    return v.isEmpty() ? QString() : v.first().toString();
}
