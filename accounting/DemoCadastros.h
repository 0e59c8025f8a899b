#pragma once

class DemoEstado;

// Writes the registers of the demo year: client record, entities, budget
// units, programmes, actions, sources, chart of accounts, banks and bank
// accounts, revenue and expense appropriations, suppliers, and the court's
// registers of political agents, expense authorisers, unit managers and the
// responsible technician.
class DemoCadastros
{
public:
    static void grava(DemoEstado &e);
};
