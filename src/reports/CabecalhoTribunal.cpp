/*
 * Fills the common heading of the court reports. le takes the entity name and the three signer
 * name/title pairs from the first CADCLI row, trimmed. MesRef builds the period line from the
 * report parameters. preenche writes the fixed state and court lines, the entity, the optional
 * label and period, the title and the signatures.
 */
#include "reports/CabecalhoTribunal.h"

#include "reports/ParametrosRelatorio.h"
#include "reports/Relatorio.h"
#include "shell/Consulta.h"

CabecalhoTribunal CabecalhoTribunal::le(ConexaoFirebird &conexao)
{
    Consulta q(conexao, QStringLiteral("SELECT CLNT1, CONN, CON, PREN, PRE, TESN, TES FROM CADCLI"));
    q.abre();
    CabecalhoTribunal c;
    // Only the first row is read; with no row every field stays empty.
    if (q.proximo()) {
        c.CLNT1 = q.texto(0).trimmed();
        c.CONN = q.texto(1).trimmed();
        c.CON = q.texto(2).trimmed();
        c.PREN = q.texto(3).trimmed();
        c.PRE = q.texto(4).trimmed();
        c.TESN = q.texto(5).trimmed();
        c.TES = q.texto(6).trimmed();
    }
    q.fecha();
    return c;
}

QString CabecalhoTribunal::MesRef(const ParametrosRelatorio &parametros)
{
    QString texto = parametros.DTAINICIO + QStringLiteral(" até ") + parametros.DTAFIM;
    // Every dot is replaced, in both dates and anywhere else in the text.
    texto.replace(QLatin1Char('.'), QLatin1Char('/'));
    return texto;
}

void CabecalhoTribunal::preenche(Relatorio &relatorio, const QString &rotulo, const QString &titulo,
                                 const QString &mesRef) const
{
    relatorio.adicionaLinhaCabecalho(QStringLiteral("ESTADO DE PERNAMBUCO"));
    relatorio.adicionaLinhaCabecalho(QStringLiteral("TRIBUNAL DE CONTAS"));
    relatorio.adicionaLinhaCabecalho(CLNT1, true);
    if (!rotulo.isEmpty())
        relatorio.adicionaLinhaCabecalho(rotulo);
    relatorio.setTitulo(titulo);
    if (!mesRef.isEmpty())
        relatorio.adicionaSubtitulo(mesRef);
    // The signatures go in the order CONN/CON, PREN/PRE, TESN/TES.
    relatorio.setAssinaturas({{CONN, CON}, {PREN, PRE}, {TESN, TES}});
}
