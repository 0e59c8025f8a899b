#pragma once

#include <QString>

#include <optional>

// What the commitment, liquidation and payment lists share: the situation of
// every commitment at a date (the procedure CALCULA_SITUACAO, one row per
// commitment, sub-commitment and movement date with what was committed,
// liquidated and paid on it) together with the commitment's own columns, the
// kind of commitments chosen, the economic category typed, and the creditor's
// CPF or CNPJ as printed.
namespace SituacaoEmpenhos {

// The kind of commitments listed ("Escolha o Tipo dos Empenhos").
enum class Tipo { Todos, Orcamentarios, Extra, Restos };

// The condition each kind adds ("" for Todos).
QString condicao(Tipo tipo);
// The command-line names: "todos", "orcamentarios", "extra", "restos".
std::optional<Tipo> tipoDoNome(const QString &nome);
QString nomeDoTipo(Tipo tipo);

// The economic category's edit mask and the LIKE pattern of what was typed
// in it: every blank becomes "_" (one character) and "%" follows, so
// "3.1.90" is "3.1.90.__.__%". Empty (or only blanks and the mask's dots):
// no condition (an empty pattern). nullopt when the text does not fit the
// mask (anything but digits and blanks in its places).
inline constexpr const char *MASCARA_CATEGORIA = "9.9.99.99.99";
std::optional<QString> padraoCategoria(const QString &digitada);
QString mensagemCategoria(const QString &digitada);

// The statement, its parameters in order: the end date, the start date and,
// with a category, its pattern. Columns: PKEMP, NEMPG, NUMSUB, DATAE, V, L, P
// (the situation), then TPEM, INSMF, NOME, PODER, ORGAO, UNIDADE, FUNCAO,
// SUBFUNCAO, PROGRAMA, PROJATIV, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
// PRODU (the look-up of the commitment) and, for the annual workbook,
// NUMLIC, CONTRATO and the cheque, bank, agency, account and full account of
// one payment split of the commitment (one text, fields split by
// SEPARADOR_RATEIO). Ordered by the commitment's number.
enum Coluna {
    PKEMP, NEMPG, NUMSUB, DATAE, V, L, P, TPEM, INSMF, NOME, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA,
    PROJATIV, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, PRODU, NUMLIC, CONTRATO, RATEIO
};
inline constexpr QChar SEPARADOR_RATEIO = QChar(0x1f);
QString sql(Tipo tipo, bool comCategoria, bool anual);

// An 11-character CPF as 123.456.789-01, a 14-character CNPJ as
// 12.345.678/9012-34 (dots, slash, dash and blanks already in it are left
// out first); any other length: empty.
QString formataInscricao(const QString &insmf);

}
