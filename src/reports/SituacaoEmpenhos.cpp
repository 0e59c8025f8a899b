/*
 * Builds the parts of the commitment-situation query: the WHERE text for each kind of commitment,
 * the link between kinds and their command-line names, the LIKE pattern of a typed economic
 * category, and the full statement whose columns follow the Coluna enum. formataInscricao stands
 * apart and only reshapes a creditor's registration number for printing.
 */
#include "reports/SituacaoEmpenhos.h"

#include <QStringList>

namespace SituacaoEmpenhos {

QString condicao(Tipo tipo)
{
    // Extra and Restos both need EXTRA='S' and differ only by whether the balance account starts
    // with 3211; Orcamentarios is every appropriation with EXTRA='N'.
    switch (tipo) {
    case Tipo::Todos:
        return {};
    case Tipo::Orcamentarios:
        return QStringLiteral("DESDIS.EXTRA='N'");
    case Tipo::Extra:
        return QStringLiteral("DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
    case Tipo::Restos:
        return QStringLiteral("DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");
    }
    return {};
}

namespace {
// The order must match the enumerators of Tipo, because tipoDoNome and nomeDoTipo convert by
// position.
const QStringList NOMES{QStringLiteral("todos"), QStringLiteral("orcamentarios"), QStringLiteral("extra"),
                        QStringLiteral("restos")};
}

std::optional<Tipo> tipoDoNome(const QString &nome)
{
    // Surrounding blanks and letter case are ignored, so " Restos " gives Tipo::Restos; an unknown
    // name gives nullopt.
    const int i = int(NOMES.indexOf(nome.trimmed().toLower()));
    if (i < 0)
        return std::nullopt;
    return Tipo(i);
}

QString nomeDoTipo(Tipo tipo)
{
    return NOMES.at(int(tipo));
}

std::optional<QString> padraoCategoria(const QString &digitada)
{
    const QString mascara = QString::fromLatin1(MASCARA_CATEGORIA);
    if (digitada.size() > mascara.size())
        return std::nullopt;
    QString padrao;
    bool algum = false;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar m = mascara.at(i);
        // Past the typed text, a digit place counts as blank and a dot place as the mask's own
        // dot, so short input is padded: "3.1" becomes "3.1.__.__.__%".
        const QChar c = i < digitada.size() ? digitada.at(i) : (m == u'9' ? QChar(u' ') : m);
        if (m == u'9') {
            if (c == u' ') {
                padrao += u'_';
            } else if (c >= u'0' && c <= u'9') {
                padrao += c;
                algum = true;
            } else {
                return std::nullopt;
            }
        } else if (c != m) {
            return std::nullopt;
        } else {
            padrao += c;
        }
    }
    // A pattern without any digit would match every category, so an empty string is returned to
    // mean no condition.
    if (!algum)
        return QString();
    return padrao + u'%';
}

QString mensagemCategoria(const QString &digitada)
{
    return QStringLiteral("Categoria Econômica inválida: \"") + digitada
           + QStringLiteral("\" (informe dígitos no formato 9.9.99.99.99, por exemplo 3.1.90, ou deixe em branco)");
}

QString sql(Tipo tipo, bool comCategoria, bool anual)
{
    QString condicoes;
    if (tipo != Tipo::Todos)
        condicoes += QStringLiteral(" AND ") + condicao(tipo);
    // The typed category reaches the statement only as a bound pattern.
    if (comCategoria)
        condicoes += QStringLiteral(" AND COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE ?");

    // The situation (QSITUACAO): the movements of each commitment from the
    // start, summed per commitment, sub-commitment and day.
    const QString situacao =
        QStringLiteral("SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,SUM(A.VAPAG)P "
                       "FROM CALCULA_SITUACAO(?)A "
                       "INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
                       "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                       "WHERE A.DATAE>=?")
        + condicoes + QStringLiteral(" GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE");

    // The look-up (LOOKUP) by the commitment's key: a situation row keeps
    // its place with empty columns when the commitment has no creditor.
    QString colunas = QStringLiteral(
        "SELECT S.PKEMP,S.NEMPG,S.NUMSUB,S.DATAE,S.V,S.L,S.P,DESPES.TPEM,DESFOR.INSMF,DESFOR.NOME,DESDIS.PODER,"
        "DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.FUNCAO,DESDIS.SUBFUNCAO,DESDIS.PROGRAMA,DESDIS.PROJATIV,"
        "DESPES.ELEMENTO,DESPES.DESDOBRO,DESPES.VINGRUPO,DESPES.VINCODIGO,");
    // Only the annual workbook needs NUMLIC, CONTRATO and RATEIO; the other lists read PRODU
    // whole.
    if (anual) {
        // The cheque and bank account of one payment split of the
        // commitment (the first by date, order and cheque), in one text.
        const QString sep = QStringLiteral(" || ASCII_CHAR(31) || ");
        // Here PRODU is cut to its first 255 characters. Each part is wrapped in COALESCE because
        // one NULL would make the whole concatenation NULL. The LEFT JOIN keeps the cheque when
        // its account has no DESCON row.
        colunas += QStringLiteral("SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS PRODU,DESPES.PROCLIC AS NUMLIC,"
                                  "DESPES.CONTRATO,"
                                  "(SELECT FIRST 1 COALESCE(RATEIO_PAGAMENTO.CHEQN,'')")
                   + sep + QStringLiteral("COALESCE(DESCON.BANCO,'')") + sep
                   + QStringLiteral("COALESCE(DESCON.AGENCIA,'')") + sep + QStringLiteral("COALESCE(DESCON.CONTA,'')")
                   + sep
                   + QStringLiteral("COALESCE(DESCON.CONTAC,'') "
                                    "FROM RATEIO_PAGAMENTO "
                                    "LEFT  JOIN DESCON ON DESCON.CONTA = RATEIO_PAGAMENTO.CONTA "
                                    "WHERE RATEIO_PAGAMENTO.PKEMP = S.PKEMP "
                                    "ORDER BY RATEIO_PAGAMENTO.DTLAN,RATEIO_PAGAMENTO.ORDPG,RATEIO_PAGAMENTO.CHEQN) "
                                    "AS RATEIO ");
    } else {
        colunas += QStringLiteral("DESPES.PRODU ");
    }
    // DESPES and DESDIS are joined with inner joins, so a situation row whose commitment or
    // appropriation is missing is dropped; the selected columns must stay in the order of Coluna.
    return colunas + QStringLiteral("FROM (") + situacao
           + QStringLiteral(") S "
                            "INNER JOIN DESPES ON DESPES.PKEMP=S.PKEMP "
                            "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                            "LEFT JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF "
                            "ORDER BY S.NEMPG,S.PKEMP,S.DATAE,S.NUMSUB");
}

QString formataInscricao(const QString &insmf)
{
    // A number kept with its dots, slash and dash is formatted from its
    // digits, as one kept bare.
    QString s;
    s.reserve(insmf.size());
    for (const QChar c : insmf)
        if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            s += c;
    // Example: "123.456.789-01" strips to 11 characters and comes back in the same form, and
    // "12345678000190" becomes 12.345.678/0001-90. Only the length is checked, not whether the
    // characters are digits.
    if (s.size() == 11)
        return s.mid(0, 3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
    if (s.size() == 14)
        return s.mid(0, 2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
    return {};
}

}
