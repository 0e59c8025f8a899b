#pragma once

class ConexaoFirebird;

// What the demo year adds for the commitment lists and the annual workbooks,
// on rows the year already has (the totals of every sheet, day and account
// stay as they were):
//   - SUBORD: the payment orders of each commitment and sub-commitment, from
//     the payment splits;
//   - when no day has two entries of the FPM (1721.01.02...), the first FPM
//     entry of March split in two entries of the same day;
//   - when no annulment carries the number (NLANC) of the entry it annuls,
//     the first refund of the year given the number of the last entry of
//     its sheet and account before it.
// The demo's entries are told apart by their number (NLANC), which each
// entry has of its own until the annulment above: the databases with only
// the accounting system's named columns have no other key.
class DemoListas
{
public:
    static void gera(ConexaoFirebird &conexao, int ano);
};
