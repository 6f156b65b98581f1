-- Schema TALMA_PEC: cattle suppliers, a lookup-friendly list of 3,000 rows. Names carry accents and
-- apostrophes (João D'Ávila, Fazenda Sant'Ana); every fiftieth supplier has no farm on record.
CREATE TABLE talma_pec.fornecedor_gado (
  codigo_fornecedor INTEGER PRIMARY KEY,
  nome              VARCHAR2(100) NOT NULL,
  propriedade       VARCHAR2(100),
  municipio         VARCHAR2(60) NOT NULL,
  uf                VARCHAR2(2) NOT NULL,
  cpf_cnpj          VARCHAR2(14) NOT NULL,
  ativo             INTEGER NOT NULL
);

WITH
  nome(i, n) AS (VALUES (0, 'João'), (1, 'José'), (2, 'Antônio'), (3, 'Sebastião'), (4, 'Conceição'),
                        (5, 'Inês'), (6, 'Ângela'), (7, 'Lúcia'), (8, 'Vitória'), (9, 'Márcio'),
                        (10, 'Otávio'), (11, 'Célia'), (12, 'Joaquim'), (13, 'Luís'), (14, 'Raimundo'),
                        (15, 'Benedita'), (16, 'Cícero'), (17, 'Estêvão'), (18, 'Glória'), (19, 'Ênio')),
  sobrenome(j, s) AS (VALUES (0, 'D''Ávila'), (1, 'D''Almeida'), (2, 'Assunção'), (3, 'Magalhães'),
                             (4, 'Gonçalves'), (5, 'Simões'), (6, 'Brandão'), (7, 'Guimarães'), (8, 'Conceição'),
                             (9, 'D''Oliveira'), (10, 'Falcão'), (11, 'Araújo'), (12, 'Lóssio'), (13, 'Peçanha'),
                             (14, 'Sant''Anna')),
  fazenda(k, f, m, uf) AS (VALUES (0, 'Fazenda Sant''Ana', 'Araçatuba', 'SP'), (1, 'Fazenda São João', 'Cáceres', 'MT'),
                                  (2, 'Estância Três Irmãos', 'Uberlândia', 'MG'), (3, 'Sítio Água Limpa', 'Goiânia', 'GO'),
                                  (4, 'Fazenda Boa Esperança', 'Três Lagoas', 'MS'), (5, 'Rancho D''Oeste', 'Paragominas', 'PA'),
                                  (6, 'Fazenda Pôr do Sol', 'Cuiabá', 'MT'), (7, 'Agropecuária Ipê', 'Barretos', 'SP'),
                                  (8, 'Fazenda Lajeado', 'Ji-Paraná', 'RO'), (9, 'Fazenda Conceição', 'Araguaína', 'TO'))
INSERT INTO talma_pec.fornecedor_gado
SELECT 1 + k * 300 + i * 15 + j,
       n || ' ' || s,
       CASE WHEN (1 + k * 300 + i * 15 + j) % 50 = 0 THEN NULL ELSE f END,
       m, uf,
       printf('%011d', ((1 + k * 300 + i * 15 + j) * 7919) % 99999999999),
       CASE WHEN (1 + k * 300 + i * 15 + j) % 7 = 0 THEN 0 ELSE 1 END
  FROM nome, sobrenome, fazenda;
