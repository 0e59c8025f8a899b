#pragma once

class DemoEstado;

// What the COP layout file reads beyond the modules' rows: the daily ledger
// of the own chart (CONDIA), built from the revenue, commitments and
// payments per entity and day so that it agrees with them; the synthetic
// accounts of the own chart and an analytic account inserted in March; an
// appropriation opened by an extraordinary credit (CREDITO 'EX') with its
// budget changes both ways; and entities of the kinds the file codes that
// the municipality's main entities do not have (5 and 6).
namespace DemoCop {
// The demo year only, after the modules' movements are written.
void gera(DemoEstado &e);
}
