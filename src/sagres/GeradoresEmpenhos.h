#pragma once

#include "sagres/Gerador.h"

#include <QString>

class ExportacaoSagres;

// The files of the year's budget expense through its three stages: the
// commitments with their reversals and reinforcements, the liquidations and
// their reversals, the payments with their items, retentions and reversals.
Gerador Empenhos(ExportacaoSagres &e);
Gerador EmpenhoEstorno(ExportacaoSagres &e);
Gerador EmpenhoReforco(ExportacaoSagres &e);
Gerador Liquidacao(ExportacaoSagres &e);
Gerador Pagamentos(ExportacaoSagres &e);
Gerador ItemPagamento(ExportacaoSagres &e);
Gerador Retencao(ExportacaoSagres &e);
Gerador PagamentoEstorno(ExportacaoSagres &e);
Gerador LiquidacaoEstorno(ExportacaoSagres &e);

// Rules of the commitment record, apart so that they can be read (and
// checked) one by one.

// The bidding number of a commitment's process ("15/14", "123456/98",
// "31"), before its modality is known: empty stays empty; without "/" it is
// zero-filled to nine; with "/" the number (its last five characters) is
// followed by the year's century and year when the year begins with 0, 1
// ("20") or 9 ("19"), else it stays alone.
QString NumeroLicitacaoEmpenho(const QString &numlic);
// The court's bidding modality (one digit) from the bidding text: pregão 0,
// concorrência 1, tomada de preços 2, convite 3, concurso 4, leilão 5,
// anything else (dispensa, inexigibilidade) 9.
QString ModalidadeLicitacao(const QString &licit);
// The court's commitment type from TPEM: ordinary and advance 1, estimated
// and reservation 2, global 3, anything else a space.
QString TipoEmpenhoSagres(const QString &tpem);
// Whether "C.G.MM.EE" is one of the payroll elements, whose creditor is
// written as fourteen zeros.
bool ElementoDeFolha(const QString &naturezaElemento);
// A history as the court takes it: cleaned, without line breaks, at most
// 510 characters; `padrao` when nothing is left.
QString HistoricoSagres(const QString &texto, const QString &padrao);
