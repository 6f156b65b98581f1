-- Schema TALMA_MAT: warehouses, cold rooms and storage addresses.
CREATE TABLE talma_mat.almoxarifado (
  codigo_almoxarifado INTEGER PRIMARY KEY,
  descricao           VARCHAR2(60) NOT NULL,
  ativo               INTEGER DEFAULT 1 NOT NULL
);
INSERT INTO talma_mat.almoxarifado VALUES (1, 'CÂMARAS FRIAS - ABATE', 1);
INSERT INTO talma_mat.almoxarifado VALUES (2, 'EXPEDIÇÃO', 1);
INSERT INTO talma_mat.almoxarifado VALUES (3, 'DEPÓSITO DESATIVADO', 0);

-- The warehouses the user may see: the active ones.
CREATE VIEW talma_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, descricao FROM almoxarifado WHERE ativo = 1;

CREATE TABLE talma_mat.camara (
  id_camara   INTEGER PRIMARY KEY,
  descricao   VARCHAR2(60) NOT NULL,
  tipo_camara VARCHAR2(1) NOT NULL
);
INSERT INTO talma_mat.camara VALUES (1, 'CÂMARA 01 - RESFRIAMENTO', 'C');
INSERT INTO talma_mat.camara VALUES (2, 'CÂMARA 02 - RESFRIAMENTO', 'C');
INSERT INTO talma_mat.camara VALUES (3, 'TÚNEL DE CONGELAMENTO', 'T');

CREATE TABLE talma_mat.endereco_almoxarifado (
  id_endereco_almoxarifado INTEGER PRIMARY KEY,
  descricao                VARCHAR2(60) NOT NULL,
  ativo                    INTEGER DEFAULT 1 NOT NULL,
  codigo_almoxarifado      INTEGER NOT NULL,
  id_camara                INTEGER NOT NULL
);

-- Rails 1 to 35 of chambers 01 and 02: one group of more than 30 codes.
WITH RECURSIVE trilho(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM trilho WHERE n < 35)
INSERT INTO talma_mat.endereco_almoxarifado
  SELECT n, 'CÂM. ' || CASE WHEN n <= 18 THEN '01' ELSE '02' END || ' - TRILHO ' || substr('0' || n, -2),
         1, 1, CASE WHEN n <= 18 THEN 1 ELSE 2 END
    FROM trilho;
-- Addresses that never get a code: inactive, in the freezing tunnel, in a hidden warehouse.
INSERT INTO talma_mat.endereco_almoxarifado VALUES (36, 'CÂM. 01 - TRILHO 36 (INATIVO)', 0, 1, 1);
INSERT INTO talma_mat.endereco_almoxarifado VALUES (37, 'TÚNEL - POSIÇÃO 01', 1, 1, 3);
INSERT INTO talma_mat.endereco_almoxarifado VALUES (38, 'DEPÓSITO - PRATELEIRA 01', 1, 3, 1);
