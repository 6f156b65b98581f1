-- Schema TALMA_PEC: carcass records of a slaughter lot, as the traceability service receives them.
-- The last two carcasses are not yet fully classified: their missing values are NULL.
CREATE TABLE talma_pec.carcaca (
  id_carcaca           INTEGER PRIMARY KEY,
  id_acabamento        INTEGER,
  id_conformacao       INTEGER,
  id_contusao          INTEGER DEFAULT 0 NOT NULL,
  data_abate           DATE NOT NULL,
  id_destino_abate     INTEGER,
  id_destino_mercado   NUMBER(5),
  st_genero_animal     VARCHAR2(1),
  st_forn_cpf_cnpj     VARCHAR2(14),
  id_escala_abate      INTEGER,
  id_empresa_abate     VARCHAR2(10),
  st_forn_ie           VARCHAR2(20),
  id_status_integracao INTEGER DEFAULT 0 NOT NULL,
  nr_banda             INTEGER NOT NULL,
  id_maturidade        INTEGER,
  nr_lote_abate        VARCHAR2(20) NOT NULL,
  id_raca              INTEGER,
  nr_sequencial        INTEGER NOT NULL,
  nr_sequencial_final  INTEGER,
  st_sisbov            VARCHAR2(15),
  st_chip              VARCHAR2(20),
  peso                 NUMBER(7,2),
  in_dif               VARCHAR2(1),
  cod_barra_ind        VARCHAR2(44)
);
INSERT INTO talma_pec.carcaca VALUES (1, 3, 2, 0, '2024-05-17', 1, 2, 'M', '11222333000181', 4512, '0001', '283001234', 0, 1, 2,
  'L240517-01', 7, 101, 124, '105350012345678', '982000123456789', 142.35, 'N', '789123400010101');
INSERT INTO talma_pec.carcaca VALUES (2, 3, 2, 0, '2024-05-17', 1, 2, 'M', '11222333000181', 4512, '0001', '283001234', 0, 2, 2,
  'L240517-01', 7, 101, 124, '105350012345678', '982000123456789', 141.9, 'N', '789123400010102');
INSERT INTO talma_pec.carcaca VALUES (3, 2, 3, 1, '2024-05-17', 1, 1, 'F', '11222333000181', 4512, '0001', '283001234', 0, 1, 3,
  'L240517-01', 7, 102, 124, NULL, NULL, 128.5, 'S', '789123400010201');
INSERT INTO talma_pec.carcaca VALUES (4, NULL, NULL, 0, '2024-05-17', 1, 2, 'M', '11222333000181', 4512, '0001', '283001234', 0, 1, NULL,
  'L240517-01', NULL, 103, 124, NULL, NULL, NULL, NULL, NULL);
