-- Schema TALMA_PEC: cattle and carcass classification tables.
CREATE TABLE talma_pec.especie_gado (
  id_especie_gado INTEGER PRIMARY KEY,
  descricao       VARCHAR2(60) NOT NULL,
  ativo           INTEGER DEFAULT 1 NOT NULL
);
INSERT INTO talma_pec.especie_gado VALUES (1, 'MACHO', 1);
INSERT INTO talma_pec.especie_gado VALUES (2, 'FÊMEA', 1);
INSERT INTO talma_pec.especie_gado VALUES (3, 'BÚFALO (DESATIVADO)', 0);
INSERT INTO talma_pec.especie_gado VALUES (10, 'NOVILHA', 1);
INSERT INTO talma_pec.especie_gado VALUES (11, 'NOVILHO PRECOCE', 1);

CREATE TABLE talma_pec.tipificacao_gado (
  id_tipificacao_gado INTEGER PRIMARY KEY,
  descricao           VARCHAR2(60) NOT NULL,
  ativo               INTEGER DEFAULT 1 NOT NULL
);
INSERT INTO talma_pec.tipificacao_gado VALUES (1, 'MERCADO INTERNO', 1);
INSERT INTO talma_pec.tipificacao_gado VALUES (2, 'EXPORTAÇÃO', 1);
INSERT INTO talma_pec.tipificacao_gado VALUES (3, 'COTA HILTON', 1);
INSERT INTO talma_pec.tipificacao_gado VALUES (4, 'HALAL', 1);
INSERT INTO talma_pec.tipificacao_gado VALUES (5, 'KOSHER (SUSPENSO)', 0);

CREATE TABLE talma_pec.tipificacao_carcaca (
  id_tipificacao_carcaca INTEGER PRIMARY KEY,
  descricao              VARCHAR2(60) NOT NULL,
  ativo                  INTEGER DEFAULT 1 NOT NULL
);
INSERT INTO talma_pec.tipificacao_carcaca VALUES (1, 'AUSENTE - MAGRA', 1);
INSERT INTO talma_pec.tipificacao_carcaca VALUES (2, 'ESCASSA - 1 A 3 MM', 1);
INSERT INTO talma_pec.tipificacao_carcaca VALUES (3, 'MEDIANA - 3 A 6 MM', 1);
INSERT INTO talma_pec.tipificacao_carcaca VALUES (4, 'UNIFORME - 6 A 10 MM', 1);
INSERT INTO talma_pec.tipificacao_carcaca VALUES (5, 'EXCESSIVA - ACIMA DE 10 MM', 1);
INSERT INTO talma_pec.tipificacao_carcaca VALUES (6, 'NÃO CLASSIFICADA (ANTIGA)', 0);

CREATE TABLE talma_pec.qualidade_carcaca (
  id_qualidade_carcaca INTEGER PRIMARY KEY,
  descricao            VARCHAR2(60) NOT NULL,
  ativo                INTEGER DEFAULT 1 NOT NULL
);
INSERT INTO talma_pec.qualidade_carcaca VALUES (1, 'PRIME', 1);
INSERT INTO talma_pec.qualidade_carcaca VALUES (2, 'CHOICE', 1);
INSERT INTO talma_pec.qualidade_carcaca VALUES (3, 'SELECT', 1);
INSERT INTO talma_pec.qualidade_carcaca VALUES (4, 'STANDARD', 1);
INSERT INTO talma_pec.qualidade_carcaca VALUES (12, 'CONTUSÃO LEVE', 1);
INSERT INTO talma_pec.qualidade_carcaca VALUES (13, 'CONTUSÃO GRAVE', 0);

CREATE TABLE talma_pec.idade (
  id_idade  INTEGER PRIMARY KEY,
  descricao VARCHAR2(60) NOT NULL,
  ativo     INTEGER DEFAULT 1 NOT NULL
);
INSERT INTO talma_pec.idade VALUES (1, 'DENTE DE LEITE', 1);
INSERT INTO talma_pec.idade VALUES (2, '2 DENTES', 1);
INSERT INTO talma_pec.idade VALUES (3, '4 DENTES', 1);
INSERT INTO talma_pec.idade VALUES (4, '6 DENTES', 1);
INSERT INTO talma_pec.idade VALUES (5, '8 DENTES', 0);
