/*
 * Builds in memory the whole register set of the demo town for one year: entities, budget
 * catalogues, creditors, revenue and expense appropriations, bank accounts, agents and debts. The
 * constructor calls the builders in a fixed order because each relies on what earlier ones filled.
 * Creditors copy the entities' CNPJ, the withholdings use the creditor codes, account balances
 * come from the appropriations, and agents follow the units. Each builder that draws random values
 * seeds its own DemoAleatorio with a fixed number. The `anterior` flag builds the year before: it
 * drops the items marked as new in March, lowers the revenue to 93% and leaves out the
 * carried-over appropriations.
 */
#include "accounting/DemoMunicipio.h"

#include "accounting/DemoAleatorio.h"
#include "accounting/DemoCatalogo.h"

#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace Demo {

namespace {

// Turns whole reais into a Moeda by multiplying by Moeda::ESCALA.
Moeda reais(qint64 valor)
{
    return Moeda::deEscalado(valor * Moeda::ESCALA);
}

// Check digit of the federal revenue (modulus 11, weights 2, 3, ... from the
// rightmost digit, starting again at 2 after `pesoMaximo`).
int digito(const QList<int> &d, int pesoMaximo)
{
    // Weights run 2, 3, ... from the rightmost digit. With pesoMaximo 9 the ninth digit from the
    // right (j = 8) gets 2 + 8 % 8 = 2 again.
    int soma = 0;
    for (int j = 0; j < d.size(); ++j)
        soma += d[d.size() - 1 - j] * (2 + j % (pesoMaximo - 1));
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives digit 0; any other gives 11 minus the remainder. For example,
    // sum 105 leaves remainder 6 and gives digit 5, and sum 100 leaves remainder 1 and gives 0.
    return resto < 2 ? 0 : 11 - resto;
}

// Draws again whenever all n digits are equal, for example 111111111. The count of the first digit
// equals the size only in that case.
QList<int> digitosAleatorios(DemoAleatorio &rng, int n)
{
    QList<int> d;
    do {
        d.clear();
        for (int i = 0; i < n; ++i)
            d.append(int(rng.entre(0, 9)));
    } while (d.count(d.first()) == d.size());
    return d;
}

QString junta(const QList<int> &d)
{
    QString s;
    for (int x : d)
        s += QChar(u'0' + x);
    return s;
}

const char *const NOMES[] = {"José", "Maria", "João", "Antônio", "Francisco", "Ana", "Luíza", "Sebastião",
                             "Conceição", "Raimundo", "Iracema", "Cícero", "Severino", "Josefa", "Inês",
                             "Sérgio", "Lúcia", "Damião", "Edvânia", "Gilberto", "Rosângela", "Tânia",
                             "Expedito", "Socorro", "Fábio", "Márcia", "Ênio", "Adélia", "Joaquim", "Irene"};
const char *const SOBRENOMES[] = {"da Silva", "dos Santos", "de Oliveira", "Cavalcanti", "Albuquerque", "D'Ávila",
                                  "D'Oliveira", "Araújo", "Gonçalves", "Magalhães", "Brandão", "Leão", "Falcão",
                                  "Queiroz", "Sampaio", "Lins", "Wanderley", "Pessoa", "Tenório", "Bezerra",
                                  "Galvão", "Siqueira", "Barbosa", "Nóbrega", "Lacerda", "Monteiro"};
const char *const EMPRESAS_1[] = {"Comercial", "Distribuidora", "Construtora", "Auto Posto", "Farmácia",
                                  "Papelaria", "Gráfica", "Transportadora", "Laboratório", "Mercadinho",
                                  "Serviços Médicos", "Tecnologia e Informática", "Locadora de Veículos",
                                  "Materiais de Construção", "Panificadora", "Clínica Odontológica"};
const char *const EMPRESAS_2[] = {"Nordeste", "São Sebastião", "Vale do Pajeú", "Agreste", "Sertão", "Capibaribe",
                                  "Boa Vista", "Santa Luzia", "D'Aldeia", "Pernambucana", "Nossa Senhora da Conceição",
                                  "Irmãos Falcão", "Bom Jesus", "Serra Talhada", "Triunfo", "Frei Damião"};
const char *const EMPRESAS_3[] = {"Ltda", "Ltda - ME", "EIRELI", "S/A", "Ltda - EPP"};
const char *const RUAS[] = {"Rua Frei Caneca", "Avenida Agamenon Magalhães", "Rua do Sol", "Rua Coronel Zé Dantas",
                            "Travessa São José", "Rua Padre Cícero", "Avenida Presidente Kennedy",
                            "Rua Joaquim Nabuco", "Rua da Conceição", "Rodovia PE-320, Km 12"};
const char *const BAIRROS[] = {"Centro", "Boa Vista", "São José", "Alto do Cruzeiro", "Vila Operária",
                               "Cohab", "Bela Vista", "Santo Antônio"};
// CIDADES and UFS are read at the same index, so both hold ten entries. Listing the home town
// three times makes it the most likely draw.
const char *const CIDADES[] = {"São João d'Aldeia", "São João d'Aldeia", "São João d'Aldeia", "Recife", "Caruaru",
                               "Serra Talhada", "Petrolina", "Arcoverde", "Campina Grande", "Juazeiro do Norte"};
const char *const UFS[] = {"PE", "PE", "PE", "PE", "PE", "PE", "PE", "PE", "PB", "CE"};

// Picks an entry of a fixed array by drawing an index from 0 to N - 1, and converts it from UTF-8.
template<typename T, size_t N>
QString sorteia(DemoAleatorio &rng, const T (&lista)[N])
{
    return QString::fromUtf8(lista[rng.entre(0, N - 1)]);
}

// Two first names followed by two surnames, each drawn on its own, so repeats can occur.
QString nomePessoa(DemoAleatorio &rng)
{
    return sorteia(rng, NOMES) + ' ' + sorteia(rng, NOMES) + ' ' + sorteia(rng, SOBRENOMES) + ' '
           + sorteia(rng, SOBRENOMES);
}

}

// Nine random digits, then two check digits: the first over nine digits with weights 2 to 10, the
// second over ten digits with weights 2 to 11. The result is formatted as 000.000.000-00.
QString Municipio::cpf(DemoAleatorio &rng)
{
    QList<int> d = digitosAleatorios(rng, 9);
    d.append(digito(d, 11));
    d.append(digito(d, 11));
    const QString s = junta(d);
    return s.mid(0, 3) + '.' + s.mid(3, 3) + '.' + s.mid(6, 3) + '-' + s.mid(9, 2);
}

// Eight random digits, then the fixed branch 0001, then two check digits with weights cycling 2 to
// 9. The result is formatted as 00.000.000/0001-00.
QString Municipio::cnpj(DemoAleatorio &rng)
{
    QList<int> d = digitosAleatorios(rng, 8);
    d << 0 << 0 << 0 << 1;
    d.append(digito(d, 9));
    d.append(digito(d, 9));
    const QString s = junta(d);
    return s.mid(0, 2) + '.' + s.mid(2, 3) + '.' + s.mid(5, 3) + '/' + s.mid(8, 4) + '-' + s.mid(12, 2);
}

// The order of the builders matters; see the overview for what each one needs.
Municipio::Municipio(int ano_, int escala_, bool anterior_) : ano(ano_), escala(escala_), anterior(anterior_)
{
    montaEntidades();
    montaCadastrosOrcamento();
    montaFornecedores();
    montaFichas();
    montaContas();
    montaPessoas();
    montaDividas();
}

// Its seeded generator draws only the entities' CNPJ.
void Municipio::montaEntidades()
{
    DemoAleatorio rng(0xE17);
    const auto entidade = [&](int codigo, const char *nomeEntidade, const char *tipo, int codAudesp) {
        entidades.append({codigo, QString::fromUtf8(nomeEntidade), QString::fromLatin1(tipo), codAudesp, cnpj(rng), 0});
    };
    entidade(PREFEITURA, "PREFEITURA MUNICIPAL DE SÃO JOÃO D'ALDEIA", "1", 1101);
    entidade(CAMARA, "CÂMARA MUNICIPAL DE SÃO JOÃO D'ALDEIA", "3", 1102);
    entidade(SAUDE, "FUNDO MUNICIPAL DE SAÚDE DE SÃO JOÃO D'ALDEIA", "4", 1101);
    entidade(PREVIDENCIA, "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS - IPSEM", "8", 1103);
    entidade(SAAE, "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE", "2", 1104);
}

// Each of the four lambdas drops the items flagged as new in March when building the year before,
// so those units, programs, actions and sources exist only in the current year.
void Municipio::montaCadastrosOrcamento()
{
    const auto unidade = [&](const char *codlo, int entidade, const char *nomeUnidade, bool marco = false) {
        if (!(marco && anterior))
            unidades.append({QString::fromLatin1(codlo), entidade, QString::fromUtf8(nomeUnidade), marco});
    };
    unidade("0101001", CAMARA, "Câmara Municipal de São João d'Aldeia");
    unidade("0201001", PREFEITURA, "Gabinete do Prefeito");
    unidade("0202001", PREFEITURA, "Secretaria Municipal de Administração e Gestão de Pessoas");
    unidade("0203001", PREFEITURA, "Secretaria Municipal de Finanças, Planejamento e Orçamento");
    unidade("0204001", PREFEITURA, "Secretaria Municipal de Educação, Ciência e Tecnologia");
    unidade("0204002", PREFEITURA, "Fundo de Manutenção e Desenvolvimento da Educação Básica - FUNDEB");
    unidade("0205001", SAUDE, "Fundo Municipal de Saúde");
    unidade("0206001", PREFEITURA, "Secretaria Municipal de Desenvolvimento Social, Cidadania e Direitos Humanos");
    unidade("0207001", PREFEITURA, "Secretaria Municipal de Infraestrutura, Obras e Serviços Públicos");
    unidade("0208001", PREFEITURA, "Secretaria Municipal de Agricultura, Pecuária e Abastecimento");
    unidade("0209001", PREFEITURA, "Secretaria Municipal de Cultura, Turismo, Esportes e Juventude");
    unidade("0210001", PREVIDENCIA, "Instituto de Previdência dos Servidores Municipais - IPSEM");
    unidade("0211001", SAAE, "Serviço Autônomo de Água e Esgoto - SAAE");
    unidade("0299001", PREFEITURA, "Encargos Gerais do Município");
    unidade("0212001", PREFEITURA,
            "Secretaria Extraordinária de Defesa Civil e Convivência com a Seca do Sertão do Pajeú", true);

    const auto programa = [&](const char *codigo, const char *nomePrograma, const char *objetivo, bool marco = false) {
        if (!(marco && anterior))
            programas.append({QString::fromLatin1(codigo), QString::fromUtf8(nomePrograma), QString::fromUtf8(objetivo), marco});
    };
    programa("0001", "Processo Legislativo e Fiscalização do Executivo",
             "Assegurar o funcionamento do Poder Legislativo, a elaboração das leis e a fiscalização contábil, "
             "financeira e orçamentária do Município.");
    programa("0002", "Gestão Administrativa e Modernização da Máquina Pública",
             "Modernizar a gestão pública municipal, qualificar os servidores, manter os prédios públicos e "
             "garantir o apoio administrativo necessário ao funcionamento de todas as secretarias, com "
             "transparência, economicidade e atendimento de qualidade ao cidadão d'Aldeia.");
    programa("0003", "Gestão Fiscal, Tributária e Financeira", "");
    programa("0004", "Educação Infantil de Qualidade",
             "Ampliar o acesso das crianças de 0 a 5 anos às creches e pré-escolas do Município.");
    programa("0005", "Ensino Fundamental para Todos",
             "Garantir o acesso, a permanência e o sucesso dos alunos do ensino fundamental, com merenda, "
             "transporte escolar e material didático.");
    programa("0006", "Valorização dos Profissionais do Magistério",
             "Remunerar e qualificar os profissionais do magistério da educação básica com os recursos do FUNDEB.");
    programa("0007", "Atenção Básica à Saúde da Família",
             "Manter as equipes de Saúde da Família e os postos de saúde da zona urbana e rural.");
    programa("0008", "Média e Alta Complexidade Ambulatorial e Hospitalar",
             "Garantir consultas especializadas, exames e internações à população.");
    programa("0009", "Vigilância em Saúde", "Prevenir e controlar doenças e agravos, com ações de vigilância "
                                            "epidemiológica, sanitária e ambiental (dengue, chikungunya e zika).");
    programa("0010", "Proteção Social Básica e Especial",
             "Manter o CRAS e o CREAS e os benefícios eventuais às famílias em situação de vulnerabilidade.");
    programa("0011", "Infraestrutura Urbana e Rural",
             "Pavimentar ruas, recuperar estradas vicinais, manter a iluminação pública e a limpeza urbana.");
    programa("0012", "Agricultura Familiar e Convivência com o Semiárido",
             "Apoiar o pequeno agricultor com distribuição de sementes, aração de terras e assistência técnica.");
    programa("0013", "Cultura, Turismo e Esporte", "Promover o São João d'Aldeia, as festas populares, o "
                                                   "artesanato e as práticas esportivas.");
    programa("0014", "Previdência Social do Servidor Municipal",
             "Garantir o pagamento de aposentadorias e pensões aos servidores efetivos e seus dependentes.");
    programa("0015", "Abastecimento de Água e Esgotamento Sanitário",
             "Operar e manter os sistemas de captação, tratamento e distribuição de água.");
    programa("0016", "", "Programa cadastrado sem denominação, mantido para demonstrar o erro do arquivo "
                         "de programas.");
    programa("0099", "Encargos Especiais", "Honrar os compromissos da dívida fundada e as contribuições ao PASEP.");
    programa("0017", "Defesa Civil e Convivência com a Seca",
             "Atender às famílias atingidas pela estiagem com carros-pipa, cisternas e barragens subterrâneas, "
             "e coordenar as ações de defesa civil do Município em situação de emergência reconhecida pelo "
             "Governo do Estado de Pernambuco.",
             true);

    const auto acao = [&](const char *projativ, const char *tipo, const char *nomeAcao, bool marco = false) {
        if (!(marco && anterior))
            acoes.append({QString::fromLatin1(projativ), QString::fromLatin1(tipo), QString::fromUtf8(nomeAcao),
                          QStringLiteral("Indicador: percentual de execução física da ação"), marco});
    };
    acao("2001", "2", "Manutenção das Atividades Legislativas");
    acao("2002", "2", "Manutenção do Gabinete do Prefeito");
    acao("2003", "2", "Manutenção da Secretaria de Administração");
    acao("2004", "2", "Manutenção da Secretaria de Finanças");
    acao("2005", "2", "Manutenção do Ensino Fundamental");
    acao("2006", "2", "Manutenção da Educação Infantil - Creches e Pré-Escolas");
    acao("2007", "2", "Remuneração dos Profissionais do Magistério - FUNDEB 60%");
    acao("2008", "2", "Manutenção do Ensino Básico - FUNDEB 40%");
    acao("2009", "2", "Programa Nacional de Alimentação Escolar - PNAE");
    acao("2010", "2", "Manutenção da Atenção Básica - Estratégia Saúde da Família");
    acao("2011", "2", "Manutenção da Média e Alta Complexidade");
    acao("2012", "2", "Ações de Vigilância Epidemiológica, Sanitária e Ambiental");
    acao("2013", "2", "Manutenção do CRAS, do CREAS e dos Benefícios Eventuais");
    acao("2014", "2", "Manutenção dos Serviços Públicos Urbanos e da Iluminação Pública");
    acao("2015", "2", "Apoio à Agricultura Familiar");
    acao("2016", "2", "Promoção do São João e dos Eventos Culturais e Esportivos");
    acao("2017", "2", "Manutenção do Regime Próprio de Previdência Social");
    acao("2018", "2", "Pagamento de Aposentadorias e Pensões");
    acao("2019", "2", "Operação e Manutenção do Sistema de Abastecimento de Água");
    acao("1001", "1", "Construção, Ampliação e Reforma de Escolas");
    acao("1002", "1", "Pavimentação de Ruas em Paralelepípedo e Drenagem");
    acao("1003", "1", "Aquisição de Equipamentos para as Unidades de Saúde");
    acao("0001", "3", "Amortização e Encargos da Dívida Fundada");
    acao("0002", "4", "Contribuição ao PASEP");
    acao("1004", "1", "Construção de Cisternas e Barragens Subterrâneas no Sertão", true);

    const auto fonte = [&](const char *vincodigo, const char *nomeFonte, const char *tce, const char *tipo,
                           const char *fongrupo, bool marco = false) {
        if (!(marco && anterior))
            fontes.append({QStringLiteral("100"), QString::fromLatin1(vincodigo), QString::fromUtf8(nomeFonte),
                           QString::fromLatin1(tce), QString::fromLatin1(tipo), QString::fromLatin1(fongrupo), marco});
    };
    fonte("001", "Recursos Ordinários - Não Vinculados", "13", "R", "01");
    fonte("002", "Receitas de Impostos - Educação (MDE)", "17", "R", "02");
    fonte("003", "Receitas de Impostos - Saúde (15%)", "18", "R", "03");
    fonte("005", "FUNDEB - Magistério (60%)", "05", "U", "02");
    fonte("006", "FUNDEB - Outras Despesas (40%)", "06", "U", "02");
    fonte("009", "Transferências do SUS - Fundo a Fundo", "09", "U", "03");
    fonte("012", "Contribuições para o RPPS", "12", "U", "05");
    fonte("016", "Transferências do FNAS", "16", "U", "04");
    fonte("021", "Salário-Educação", "21", "U", "02");
    fonte("023", "PNAE - Alimentação Escolar", "23", "U", "02");
    fonte("029", "CIDE", "19", "U", "99");
    fonte("028", "Convênio Estadual - Defesa Civil", "28", "U", "99", true);
}

// codif counts from 0 in append order, so each creditor's codif is also its index in fornecedores,
// which fornecedor relies on. The fixed creditors come first and codifCnpjInvalido is the last of
// them. fornecedoresAte lists only the suppliers after it.
void Municipio::montaFornecedores()
{
    DemoAleatorio rng(0xF0E);
    int codif = 0;
    const auto novo = [&](const QString &nomeFornecedor, bool juridica, int mes, const QString &audesp = {}) -> int {
        FornecedorDemo f;
        f.codif = codif++;
        f.nome = nomeFornecedor;
        f.juridica = juridica;
        f.insmf = juridica ? cnpj(rng) : cpf(rng);
        f.codtip = juridica ? QStringLiteral("02") : QStringLiteral("01");
        f.ender = sorteia(rng, RUAS);
        f.numero = QString::number(rng.entre(1, 2500));
        f.complemento = rng.chance(300) ? QStringLiteral("Sala %1").arg(rng.entre(1, 30)) : QString();
        f.bairro = sorteia(rng, BAIRROS);
        f.cep = QStringLiteral("56%1-000").arg(rng.entre(100, 999));
        const int c = int(rng.entre(0, std::size(CIDADES) - 1));
        f.cidade = QString::fromUtf8(CIDADES[c]);
        f.uf = QString::fromLatin1(UFS[c]);
        f.telef = QStringLiteral("(87) 3%1-%2").arg(rng.entre(100, 999)).arg(rng.entre(1000, 9999));
        f.audesp = audesp;
        f.mesEntrada = mes;
        fornecedores.append(f);
        return f.codif;
    };

    // The payroll's internal creditor: no tax number, no address.
    codifFolha = novo(QStringLiteral("FOLHA DE PAGAMENTO DOS SERVIDORES"), false, 1);
    // The reference to the last element is used up before the next call of novo, which appends to
    // the list and can move its elements.
    FornecedorDemo &folha = fornecedores.last();
    folha.insmf.clear();
    folha.codtip = QStringLiteral("03");
    folha.ender.clear();
    folha.bairro.clear();
    folha.cidade.clear();
    folha.uf.clear();
    folha.cep.clear();
    folha.telef.clear();

    // The entities themselves, creditors of the transfers and contributions.
    for (EntidadeDemo &e : entidades) {
        // The digits-only form goes into audesp. insmf is then replaced by the entity's formatted
        // CNPJ, because novo drew a new random one.
        QString digitos = e.cnpj;
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        e.codif = novo(e.nome, true, 1, digitos);
        FornecedorDemo &f = fornecedores.last();
        f.insmf = e.cnpj;
        f.cidade = nome;
        f.uf = QStringLiteral("PE");
    }
    codifInss = novo(QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"), true, 1);
    codifEnergia = novo(QStringLiteral("COMPANHIA ENERGÉTICA DO AGRESTE E SERTÃO - CEAS"), true, 1);
    codifTelefonia = novo(QStringLiteral("TELEFONIA E DADOS DO NORDESTE S/A"), true, 1);
    codifPensionista = novo(QStringLiteral("Maria José D'Ávila Brandão (pensão alimentícia)"), false, 1);
    codifReceitaFederal = novo(QStringLiteral("SECRETARIA DA RECEITA FEDERAL DO BRASIL - PASEP"), true, 1);
    codifBnb = novo(QStringLiteral("BANCO DO NORDESTE DO BRASIL S/A"), true, 1);
    codifAgefepe = novo(QStringLiteral("AGÊNCIA DE FOMENTO DO ESTADO DE PERNAMBUCO S/A - AGEFEPE"), true, 1);
    codifCnpjInvalido = novo(QStringLiteral("PAPELARIA E LIVRARIA BOA ESPERANÇA LTDA"), true, 1);
    // Its last check digit is wrong on purpose.
    QString &ruim = fornecedores.last().insmf;
    // Adds one to the last digit modulo 10, so 5 becomes 6 and 9 becomes 0. The stored check digit
    // therefore never matches.
    ruim[ruim.size() - 1] = QChar(u'0' + (ruim.at(ruim.size() - 1).digitValue() + 1) % 10);

    // The town's suppliers: most are known in January, some come in each
    // later month.
    const int quantos = 110 + 25 * escala;
    for (int i = 0; i < quantos; ++i) {
        const bool juridica = rng.chance(600);
        // The year before knew only the suppliers of January.
        int mes = 1;
        if (i >= quantos * 6 / 10)
            mes = anterior ? 13 : 2 + (i - quantos * 6 / 10) % 11;
        QString nomeFornecedor;
        if (juridica)
            nomeFornecedor = sorteia(rng, EMPRESAS_1) + ' ' + sorteia(rng, EMPRESAS_2) + ' ' + sorteia(rng, EMPRESAS_3);
        else
            nomeFornecedor = nomePessoa(rng);
        // The random draws for index 7 still happen before its name is replaced, so the later
        // suppliers draw the same values. left(80) cuts this 81-character name by one character.
        if (i == 7)
            nomeFornecedor = QStringLiteral("Cooperativa dos Pequenos Agricultores Familiares do Sertão do Pajeú e "
                                  "Adjacências");
        novo(nomeFornecedor.left(80), juridica, mes);
    }
}

// Revenue comes first, with the deduction copies appended after the catalogue rows. The
// withholdings follow, then the expense appropriations, whose budgets are shared out from the
// revenue net of deductions. The carried-over appropriations come last. Every row takes its number
// from proximaFicha in that order.
void Municipio::montaFichas()
{
    // Revenue: the forecast of the year (the year before collected a little
    // less).
    const int fator = anterior ? 93 : 100;
    // Computes m thousand reais times escala times fator / 100, dividing only after multiplying.
    // For example, m 500 with escala 2 in the year before gives 500 * 1000 * 2 * 93 / 100 = 930000
    // reais.
    const auto milhares = [&](int m) { return reais(qint64(m) * 1000 * escala * fator / 100); };
    QMap<QString, Moeda> receitaFonte; // entity|source -> net forecast
    int deducao = 1;
    // Skips the catalogue revenue that is new in March when building the year before.
    for (const DemoCatalogo::Receita &c : DemoCatalogo::receitas()) {
        if (c.marco && anterior)
            continue;
        FichaReceita r{};
        r.ficha = 0;
        r.entidade = c.entidade;
        const QString d = QString::fromLatin1(c.codigo);
        // Turns an eight-digit catalogue code into the dotted form. For example, "17240100"
        // becomes "1724.01.00.00".
        r.codre = d.mid(0, 4) + '.' + d.mid(4, 2) + '.' + d.mid(6, 2) + QStringLiteral(".00");
        r.vingrupo = QStringLiteral("100");
        r.vincodigo = QString::fromLatin1(c.vincodigo);
        r.coleta = c.coleta;
        r.previsao = milhares(c.milhares);
        r.deduzFundeb = c.deduz;
        r.caixa = c.caixa;
        r.novaEmMarco = c.marco;
        receitas.append(r);
        // Revenue that feeds the deduction counts at four fifths toward its source's budget. For
        // example, a forecast of 1000.00 adds 800.00.
        receitaFonte[QStringLiteral("%1|%2").arg(c.entidade).arg(r.vincodigo)]
            += c.deduz ? Moeda::deEscalado(r.previsao.escalado() / 5 * 4) : r.previsao;
    }
    // Numbered after the catalogue so that the deduction sheets follow.
    for (FichaReceita &r : receitas)
        r.ficha = proximaFicha++;
    // The count is taken before the loop so the copies appended inside it are not visited again.
    const int n = receitas.size();
    for (int i = 0; i < n; ++i) {
        if (!receitas[i].deduzFundeb)
            continue;
        // Each deduction copies its deducted row and is coded 9510.00.00.NN, numbered 01, 02, ...
        // in catalogue order. It has no forecast of its own.
        FichaReceita d = receitas[i];
        d.ficha = proximaFicha++;
        d.codre = QStringLiteral("9510.00.00.%1").arg(deducao++, 2, 10, QLatin1Char('0'));
        // The court knows the deduction by the deducted code with a 9 in front.
        d.codTce = QLatin1Char('9') + receitas[i].codre.mid(1, 3) + receitas[i].codre.mid(5, 2) + receitas[i].codre.mid(8, 2);
        d.deduzFundeb = false;
        d.previsao = Moeda();
        d.coleta = Coleta::Retencao; // moves only with the receipts it deducts from
        receitas[i].fichaDeducao = d.ficha;
        receitas.append(d);
    }

    // Extra-budgetary withholdings and the appropriations that pay them on.
    struct Retida
    {
        int entidade;
        const char *nome, *receitaTce, *despesaTce, *balcoTce;
        int credor; // 0 the INSS, -1 the pension fund, -2 the pension's beneficiary
    };
    const Retida retidas[] = {
        {PREFEITURA, "CONSIGNAÇÕES - INSS", "10000069", "20000069", "218810101", 0},
        {PREFEITURA, "CONSIGNAÇÕES - PREVIDÊNCIA PRÓPRIA", "10000074", "20000074", "218810102", -1},
        // The court's code of the expense side was typed with one digit too
        // many: the extra-budgetary expense file logs it.
        {PREFEITURA, "CONSIGNAÇÕES - PENSÕES ALIMENTÍCIAS", "10000078", "20000780", "218810103", -2},
        {CAMARA, "CONSIGNAÇÕES - INSS (CÂMARA)", "10000068", "20000068", "218810101", 0},
        {SAUDE, "CONSIGNAÇÕES - INSS (SAÚDE)", "10000065", "20000065", "218810101", 0},
        {SAUDE, "CONSIGNAÇÕES - PREVIDÊNCIA PRÓPRIA (SAÚDE)", "10000070", "20000070", "218810102", -1},
        {SAAE, "CONSIGNAÇÕES - INSS", "10000069", "20000069", "218810101", 0},
    };
    // Each withholding gives an extra-budgetary revenue row, numbered at once, and a matching
    // FichaExtra that points to it. The FichaExtra rows are numbered only after the expense
    // appropriations.
    for (const Retida &x : retidas) {
        FichaReceita r{};
        r.ficha = proximaFicha++;
        r.entidade = x.entidade;
        r.extra = true;
        r.coleta = Coleta::Retencao;
        r.codTce = QString::fromLatin1(x.receitaTce);
        r.balcoTce = QString::fromLatin1(x.balcoTce);
        r.nome = QString::fromUtf8(x.nome);
        r.vingrupo = QStringLiteral("100");
        r.vincodigo = x.entidade == SAUDE ? QStringLiteral("003") : QStringLiteral("001");
        receitas.append(r);
        FichaExtra e;
        e.ficha = 0;
        e.entidade = x.entidade;
        e.fichaReceita = r.ficha;
        // entidade(PREVIDENCIA).codif is already filled, because montaFornecedores runs before
        // this builder.
        e.codif = x.credor == 0 ? codifInss : x.credor == -1 ? entidade(PREVIDENCIA).codif : codifPensionista;
        e.codTce = QString::fromLatin1(x.despesaTce);
        e.balcoTce = r.balcoTce;
        e.nome = r.nome;
        extras.append(e);
    }

    // Transfers between entities move the sources' budgets.
    const auto mover = [&](int entidade, const char *vincodigo, int m) {
        receitaFonte[QStringLiteral("%1|%2").arg(entidade).arg(QLatin1StringView(vincodigo))] += milhares(m);
    };
    mover(PREFEITURA, "001",
          -DemoCatalogo::DUODECIMO_CAMARA - DemoCatalogo::REPASSE_SAUDE - DemoCatalogo::APORTE_PREVIDENCIA
              + DemoCatalogo::REPASSE_SAAE);
    mover(CAMARA, "001", DemoCatalogo::DUODECIMO_CAMARA);
    mover(SAUDE, "003", DemoCatalogo::REPASSE_SAUDE);
    mover(SAAE, "001", -DemoCatalogo::REPASSE_SAAE);
    duodecimo = milhares(DemoCatalogo::DUODECIMO_CAMARA);
    repasseSaude = milhares(DemoCatalogo::REPASSE_SAUDE);
    aportePrevidencia = milhares(DemoCatalogo::APORTE_PREVIDENCIA);
    repasseSaae = milhares(DemoCatalogo::REPASSE_SAAE);

    // Expense: each source's budget shared by weight among its
    // appropriations. The pension fund keeps a quarter of its revenue as
    // reserve; the special credits of March start at zero.
    QMap<QString, int> pesos;
    // The weights are summed per entity and source over the appropriations that are not special
    // credits. Special credits get no budget here.
    for (const DemoCatalogo::Despesa &c : DemoCatalogo::despesas())
        if (!c.especial)
            pesos[QStringLiteral("%1|%2").arg(c.entidade).arg(QLatin1StringView(c.vincodigo))] += c.peso;
    for (const DemoCatalogo::Despesa &c : DemoCatalogo::despesas()) {
        if (c.especial && anterior)
            continue;
        FichaDespesa f{};
        f.ficha = proximaFicha++;
        f.entidade = c.entidade;
        f.codlo = QString::fromLatin1(c.codlo);
        // Assumes exactly four dot-separated parts in the functional code and in the nature. The
        // action is always "0001".
        const QStringList fun = QString::fromLatin1(c.funcional).split(u'.');
        f.funcao = fun[0];
        f.subfuncao = fun[1];
        f.programa = fun[2];
        f.projativ = fun[3];
        f.acao = QStringLiteral("0001");
        const QStringList nat = QString::fromLatin1(c.natureza).split(u'.');
        f.categoria = nat[0];
        f.grupo = nat[1];
        f.modalidade = nat[2];
        f.elemento = nat[3];
        f.vingrupo = QStringLiteral("100");
        f.vincodigo = QString::fromLatin1(c.vincodigo);
        f.gasto = c.gasto;
        f.peso = c.peso;
        f.creditoEspecial = c.especial;
        if (!c.especial) {
            const QString chave = QStringLiteral("%1|%2").arg(c.entidade).arg(f.vincodigo);
            qint64 total = receitaFonte.value(chave).escalado();
            // Worked example for the pension fund: a budget of 400 becomes 400 / 4 * 3 = 300.
            if (c.entidade == PREVIDENCIA)
                total = total / 4 * 3;
            // Whole hundreds of reais.
            const qint64 parte = total / pesos.value(chave) * c.peso / (100 * Moeda::ESCALA) * (100 * Moeda::ESCALA);
            f.dotacao = Moeda::deEscalado(parte);
        }
        despesas.append(f);
    }
    // The extra-budgetary expense rows are numbered after all the expense appropriations.
    for (FichaExtra &e : extras)
        e.ficha = proximaFicha++;

    // The year's appropriations of the commitments carried over from the
    // year before: one per entity, source and kind.
    if (anterior)
        return;
    // Each (entity, source) pair is taken once, with the unit of the first appropriation that has
    // it. The pair gets two rows in a row, processed and then unprocessed, and resto later looks
    // them up by that flag.
    QList<QPair<int, QString>> vistas;
    for (const FichaDespesa &f : despesas) {
        const QPair<int, QString> chave(f.entidade, f.vincodigo);
        if (vistas.contains(chave))
            continue;
        vistas.append(chave);
        for (bool processado : {true, false})
            restos.append({proximaFicha++, f.entidade, f.codlo, f.vingrupo, f.vincodigo, processado});
    }
}

void Municipio::montaContas()
{
    DemoAleatorio rng(0xC0A);
    QSet<QString> usadas;
    // Draws an account body and a modulus-11 check digit with weights 2 to 9. When 11 - sum % 11
    // is 10 the digit is "X", and when it is 11 it becomes "0"; otherwise it is that number. A
    // body already used is drawn again, so every number from this builder is distinct.
    const auto numero = [&]() {
        for (;;) {
            const QString corpo = QString::number(rng.entre(10000, 99999999));
            int soma = 0;
            for (int i = 0; i < corpo.size(); ++i)
                soma += corpo.at(corpo.size() - 1 - i).digitValue() * (2 + i % 8);
            const int dv = 11 - soma % 11;
            const QString conta = corpo + '-' + (dv == 10 ? QStringLiteral("X") : QString::number(dv % 11 % 10));
            if (!usadas.contains(corpo)) {
                usadas.insert(corpo);
                return conta;
            }
        }
    };
    // Opening balance: about two months of the source's budget.
    const auto orcamento = [&](int entidade, const QString &vincodigo) {
        // Only non-extra revenue of the entity and source counts. The total is raised to twice the
        // largest appropriation of that source when that is higher.
        qint64 total = 0;
        for (const FichaReceita &r : receitas)
            if (r.entidade == entidade && r.vincodigo == vincodigo && !r.extra)
                total += r.previsao.escalado();
        for (const FichaDespesa &f : despesas)
            if (f.entidade == entidade && f.vincodigo == vincodigo)
                total = qMax(total, f.dotacao.escalado() * 2);
        return total;
    };
    struct Modelo
    {
        int entidade;
        const char *vincodigo, *banco, *recur, *balco, *tipo;
        int classe;
        bool marco;
    };
    const Modelo modelos[] = {
        {PREFEITURA, "001", "001", "MOVIMENTO GERAL", "311201", "", 1, false},
        {PREFEITURA, "005", "001", "FUNDEB 60%", "311202", "FM", 2, false},
        {PREFEITURA, "006", "001", "FUNDEB 40%", "311202", "FO", 2, false},
        {PREFEITURA, "016", "104", "FNAS CRAS CREAS", "311202", "", 2, false},
        {PREFEITURA, "021", "001", "SALÁRIO-EDUCAÇÃO", "311202", "EI", 2, false},
        {PREFEITURA, "023", "001", "PNAE MERENDA", "311202", "EF", 2, false},
        {PREFEITURA, "029", "001", "CIDE MUNICIPAL", "311202", "", 2, false},
        {PREFEITURA, "028", "104", "CONV. DEF. CIVIL", "311202", "", 2, true},
        {PREFEITURA, "001", "001", "APLICAÇÃO FPM", "311301", "", 3, false},
        {CAMARA, "001", "001", "CÂMARA MOVIMENTO", "311201", "", 1, false},
        {SAUDE, "003", "001", "FMS PRÓPRIOS", "311201", "", 1, false},
        {SAUDE, "009", "104", "FMS SUS BLOCOS", "311202", "", 2, false},
        {SAUDE, "009", "104", "APLIC. FMS SUS", "311301", "", 3, false},
        {PREVIDENCIA, "012", "104", "IPSEM MOVIMENTO", "311201", "", 4, false},
        {PREVIDENCIA, "012", "104", "IPSEM APLICAÇÃO", "311301", "", 5, false},
        {SAAE, "001", "237", "SAAE ARRECADAÇÃO", "311201", "", 1, false},
    };
    for (const Modelo &m : modelos) {
        if (m.marco && anterior)
            continue;
        ContaDemo c;
        c.conta = numero();
        c.entidade = m.entidade;
        c.banco = QString::fromLatin1(m.banco);
        c.agencia = QStringLiteral("%1-%2").arg(rng.entre(1000, 4999)).arg(rng.entre(0, 9));
        c.contac = c.conta;
        c.recur = QString::fromUtf8(m.recur);
        c.balco = QString::fromLatin1(m.balco);
        // Investment accounts (balco 311301) take one court code; every other bank account takes
        // the other.
        c.balcoTce = c.balco == u"311301" ? QStringLiteral("111115000") : QStringLiteral("111111900");
        c.classpi = QString::number(m.classe);
        c.tipo = QString::fromLatin1(m.tipo);
        c.vingrupo = QStringLiteral("100");
        c.vincodigo = QString::fromLatin1(m.vincodigo);
        const qint64 base = orcamento(m.entidade, c.vincodigo);
        // The per-mille share of the base: 900 for the pension fund's investment account, 60 for
        // other investment accounts and 200 for movement accounts.
        const int porMil = c.balco == u"311301" ? (m.entidade == PREVIDENCIA ? 900 : 60) : 200;
        // Accounts new in March open at zero. The others open at base * porMil / 1000, rounded
        // down to whole hundreds of reais. For example, a base of 5000000.00 with 200 per mille
        // gives 1000000.00.
        c.saldoInicial = m.marco ? Moeda() : Moeda::deEscalado(base / 1000 * porMil / 100 / Moeda::ESCALA * 100 * Moeda::ESCALA);
        c.novaEmMarco = m.marco;
        contas.append(c);
    }
    // Opened in August for a cultural grant whose money has not come yet.
    if (!anterior) {
        // Copies the first model, the prefeitura's general account on source 001, which is never
        // skipped, so the copy keeps that entity and source. semMovimento keeps conta from ever
        // choosing it in its first search.
        ContaDemo c = contas.first();
        c.conta = numero();
        c.banco = QStringLiteral("104");
        c.agencia = QStringLiteral("2231-0");
        c.contac = c.conta;
        c.recur = QStringLiteral("CONV. CULTURA");
        c.balco = QStringLiteral("311202");
        c.balcoTce = QStringLiteral("111111900");
        c.classpi = QStringLiteral("2");
        c.tipo.clear();
        c.saldoInicial = Moeda();
        c.novaEmMarco = false;
        c.mesInsercao = 8;
        c.semMovimento = true;
        contas.append(c);
    }
    // Cash accounts exist only for these three entities, each named after its code with 15000
    // reais times escala at opening.
    for (int e : {PREFEITURA, CAMARA, SAAE}) {
        ContaDemo c;
        c.conta = QStringLiteral("CAIXA-%1").arg(e);
        c.entidade = e;
        c.recur = QStringLiteral("CAIXA");
        c.balco = QStringLiteral("311101");
        c.balcoTce = QStringLiteral("111110100");
        c.classpi = QStringLiteral("1");
        c.vingrupo = QStringLiteral("100");
        c.vincodigo = QStringLiteral("001");
        c.saldoInicial = reais(qint64(15000) * escala);
        c.novaEmMarco = false;
        contas.append(c);
    }
}

void Municipio::montaPessoas()
{
    DemoAleatorio rng(0xA6E);
    const auto agente = [&](const QString &nomeAgente, const char *tipo, QDate data) {
        AgenteDemo a;
        // Codes start at 1 and follow creation order. The Câmara's head is taken below as agent 3,
        // the third one created here.
        a.codigo = agentes.size() + 1;
        a.cpf = cpf(rng);
        a.rg = QString::number(rng.entre(1000000, 9999999));
        a.orgao = QStringLiteral("SDS/PE");
        a.nome = nomeAgente;
        a.email = QStringLiteral("agente%1@saojoaodaldeia.pe.gov.br").arg(a.codigo);
        a.tipo = QString::fromLatin1(tipo);
        a.data = data;
        agentes.append(a);
        return a.codigo;
    };
    // Municipal terms begin on 1 January of 2013, 2017, ...
    const QDate posse(ano - ((ano - 2013) % 4 + 4) % 4, 1, 1);
    agente(QStringLiteral("Antônio Cícero D'Ávila Cavalcanti"), "1", QDate(ano, 1, 1));
    agente(QStringLiteral("Maria da Conceição Wanderley Lins"), "2", posse);
    agente(QStringLiteral("Severino Expedito Leão de Queiroz"), "4", QDate(ano, 1, 1));
    for (int i = 0; i < 8; ++i)
        agente(nomePessoa(rng), "3", posse);

    // The head of each unit authorises its expense and manages it. The
    // secretary of administration changes in March and the secretary of the
    // new civil-defence unit starts then.
    QMap<QString, int> chefe;
    // Units new in March are skipped here; their head is created in the next loop.
    for (const UnidadeDemo &u : unidades) {
        if (u.novaEmMarco)
            continue;
        const char *tipo = u.entidade == CAMARA ? "4" : (u.entidade == PREVIDENCIA || u.entidade == SAAE) ? "6" : "5";
        chefe[u.codlo] = u.entidade == CAMARA ? 3 : agente(nomePessoa(rng), tipo, QDate(ano, 1, 2));
    }
    const QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    for (const UnidadeDemo &u : unidades) {
        // Only in the current year is the administration unit split into two terms at 15 and 16
        // March. In the year before it gets one head for the whole year.
        if (u.codlo == u"0202001" && !anterior) {
            const int novo = agente(QStringLiteral("Inês Gonçalves Nóbrega de Magalhães"), "5", QDate(ano, 3, 16));
            ordenadores.append({chefe[u.codlo], u.codlo, inicio, QDate(ano, 3, 15)});
            ordenadores.append({novo, u.codlo, QDate(ano, 3, 16), fim});
            gestores.append({chefe[u.codlo], u.codlo, inicio, QDate(ano, 3, 15)});
            gestores.append({novo, u.codlo, QDate(ano, 3, 16), fim});
        } else if (u.novaEmMarco) {
            const int novo = agente(QStringLiteral("Damião Falcão Tenório"), "5", QDate(ano, 3, 16));
            ordenadores.append({novo, u.codlo, QDate(ano, 3, 16), fim});
            gestores.append({novo, u.codlo, QDate(ano, 3, 16), fim});
        } else {
            ordenadores.append({chefe[u.codlo], u.codlo, inicio, fim});
            gestores.append({chefe[u.codlo], u.codlo, inicio, fim});
        }
    }

    // A substitute councillor registered in March without an e-mail: the
    // export logs the missing datum and sends the agent all the same.
    agente(QStringLiteral("Zacarias Feitosa Bezerra (suplente)"), "3", QDate(ano, 3, 20));
    // The e-mail is set by agente and cleared afterwards, so it is empty only for this last agent.
    agentes.last().email.clear();
}

// Each opening balance is thousands times 1000 times escala in reais, with no 93% for the year
// before. Creditors are looked up by the codif values montaFornecedores kept.
void Municipio::montaDividas()
{
    const auto divida = [&](int seq, const char *tipo, const char *subtipo, const char *lei, QDate dtlei,
                            const char *contrato, const QString &credor, int codif, int milhares) {
        DividaDemo d;
        d.sequencial = seq;
        d.tipo = QString::fromLatin1(tipo);
        d.subtipo = QString::fromLatin1(subtipo);
        d.lei = QString::fromLatin1(lei);
        d.dtlei = dtlei;
        d.contrato = QString::fromLatin1(contrato);
        d.credor = credor;
        d.codif = codif;
        d.saldoAnterior = reais(qint64(milhares) * 1000 * escala);
        dividas.append(d);
    };
    const int bnb = codifBnb, caf = codifAgefepe;
    divida(1, "1", "01", "1.102/2012", QDate(2012, 5, 10), "40/00123-4",
           QStringLiteral("BANCO DO NORDESTE DO BRASIL S/A - PROGRAMA DE MODERNIZAÇÃO DA ADMINISTRAÇÃO "
                          "TRIBUTÁRIA E DA GESTÃO DOS SETORES SOCIAIS BÁSICOS - PMAT"),
           bnb, 2400);
    divida(2, "2", "02", "1.150/2013", QDate(2013, 9, 2), "AGF-2013/077", QStringLiteral("AGÊNCIA DE FOMENTO DO ESTADO DE PERNAMBUCO S/A - AGEFEPE"), caf, 900);
    divida(3, "3", "03", "1.188/2014", QDate(2014, 3, 20), "PARC-2014/15",
           QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS (parcelamento de débitos previdenciários)"),
           codifInss, 1300);
}

// Like the other lookups, returns the first match of a linear scan and throws std::logic_error
// when there is none.
const EntidadeDemo &Municipio::entidade(int codigo) const
{
    for (const EntidadeDemo &e : entidades)
        if (e.codigo == codigo)
            return e;
    throw std::logic_error("Demo: entidade desconhecida");
}

const FonteDemo &Municipio::fonte(const QString &vingrupo, const QString &vincodigo) const
{
    for (const FonteDemo &f : fontes)
        if (f.vingrupo == vingrupo && f.vincodigo == vincodigo)
            return f;
    throw std::logic_error("Demo: fonte desconhecida");
}

const FichaResto &Municipio::resto(int entidade, const QString &vingrupo, const QString &vincodigo,
                                   bool processado) const
{
    for (const FichaResto &r : restos)
        if (r.entidade == entidade && r.vingrupo == vingrupo && r.vincodigo == vincodigo && r.processado == processado)
            return r;
    throw std::logic_error("Demo: ficha de restos a pagar desconhecida");
}

const FichaDespesa &Municipio::despesa(int ficha) const
{
    for (const FichaDespesa &f : despesas)
        if (f.ficha == ficha)
            return f;
    throw std::logic_error("Demo: ficha de despesa desconhecida");
}

const FichaReceita &Municipio::receita(int ficha) const
{
    for (const FichaReceita &r : receitas)
        if (r.ficha == ficha)
            return r;
    throw std::logic_error("Demo: ficha de receita desconhecida");
}

// The only lookup that returns null instead of throwing. Extra-budgetary rows are never returned.
FichaReceita *Municipio::receitaPorCodigo(int entidade, const QString &codre)
{
    for (FichaReceita &r : receitas)
        if (r.entidade == entidade && r.codre == codre && !r.extra)
            return &r;
    return nullptr;
}

// The first search matches the entity and the cash flag, and matches the source only for bank
// accounts; it never returns an investment account or the account without movement. The fallback
// checks only the entity and that the account is not cash. So an entity without cash, such as
// SAUDE, asked for cash gets its first bank account.
const ContaDemo &Municipio::conta(int entidade, const QString &vingrupo, const QString &vincodigo, bool caixa) const
{
    for (const ContaDemo &c : contas)
        if (c.entidade == entidade && c.caixa() == caixa && (caixa || (c.vingrupo == vingrupo && c.vincodigo == vincodigo))
            && c.balco != u"311301" && !c.semMovimento)
            return c;
    // A source without an account of its own moves through the entity's
    // first bank account.
    for (const ContaDemo &c : contas)
        if (c.entidade == entidade && !c.caixa())
            return c;
    throw std::logic_error("Demo: entidade sem conta bancária");
}

const ContaDemo &Municipio::contaPorNumero(const QString &numero) const
{
    for (const ContaDemo &c : contas)
        if (c.conta == numero)
            return c;
    throw std::logic_error("Demo: conta desconhecida");
}

// Lists only the suppliers after the fixed creditors, of the asked kind, that have entered by the
// given month.
QList<int> Municipio::fornecedoresAte(int mes, bool juridica) const
{
    QList<int> lista;
    const int primeiro = codifCnpjInvalido + 1;
    for (const FornecedorDemo &f : fornecedores)
        if (f.codif >= primeiro && f.juridica == juridica && f.mesEntrada <= mes)
            lista.append(f.codif);
    return lista;
}

const FornecedorDemo &Municipio::fornecedor(int codif) const
{
    // Valid because codif equals the index; a codif outside the list fails in at().
    return fornecedores.at(codif);
}

QDate Municipio::dia(int mes, int d) const
{
    const QDate primeiro(ano, mes, 1);
    // The day is clamped into the month. For example, dia(2, 31) gives 28 February in a non-leap
    // year, and a day of 0 gives the 1st.
    return QDate(ano, mes, qBound(1, d, primeiro.daysInMonth()));
}

Moeda milharesDoAno(const Municipio &m, int milhares)
{
    // Divides by 100 before multiplying by Moeda::ESCALA, so the result is whole reais. For
    // example, 420 thousands with escala 1 give 420000 reais, or 390600 in the year before.
    return Moeda::deEscalado(qint64(milhares) * 1000 * m.escala * (m.anterior ? 93 : 100) / 100 * Moeda::ESCALA);
}

// Builds an expense appropriation the way the catalogue loop in montaFichas does, but with the
// caller's number, weight 1 and an appropriation from milharesDoAno. It is never a special credit.
FichaDespesa fichaDespesa(const Municipio &m, int ficha, int entidade, const char *codlo, const char *funcional,
                          const char *natureza, const char *vincodigo, Gasto gasto, int milhares)
{
    FichaDespesa f{};
    f.ficha = ficha;
    f.entidade = entidade;
    f.codlo = QString::fromLatin1(codlo);
    const QStringList fun = QString::fromLatin1(funcional).split(u'.');
    f.funcao = fun[0];
    f.subfuncao = fun[1];
    f.programa = fun[2];
    f.projativ = fun[3];
    f.acao = QStringLiteral("0001");
    const QStringList nat = QString::fromLatin1(natureza).split(u'.');
    f.categoria = nat[0];
    f.grupo = nat[1];
    f.modalidade = nat[2];
    f.elemento = nat[3];
    f.vingrupo = QStringLiteral("100");
    f.vincodigo = QString::fromLatin1(vincodigo);
    f.gasto = gasto;
    f.peso = 1;
    f.dotacao = milharesDoAno(m, milhares);
    return f;
}

}
