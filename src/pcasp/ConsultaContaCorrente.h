#pragma once

#include "pcasp/RegrasContaCorrente.h"

#include <QString>
#include <optional>

// The statement in which a caller uses an entry of the current-account rules,
// over the PCASP journal: CONDIA_TCE inner-joined with CONPLA_TCE on BALCO,
// left-joined with TABUNIDADE on CODLO and VINCODIGO on VINGRUPO and
// VINCODIGO, and with DESFOR on CODIF and RECTAB on CODRE where the text names
// them.
//   select list         SELECT list FROM ...
//   grouping list       SELECT list, SUM(DEBIT), SUM(CREDI) FROM ... GROUP BY list
//   key expression      SELECT BALCO, COALESCE((expr), '99') AS CONTACORRENTE,
//                       sums, grouped, as the current-account balance file does
//   positional clause   SELECT 13 leading columns, the code's key columns
//                       ("G" list), sums FROM ... clause
//   names ("A")         SELECT of the names that are columns of CONDIA_TCE
//                       (not the aliases of the code's "S" nor empty texts)
// nullopt when the code has no entry in that format.
std::optional<QString> ConsultaContaCorrente(const RegrasContaCorrente &regras, int codigo, const QString &formato);
