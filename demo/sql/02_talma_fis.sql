-- Schema TALMA_FIS: companies and the accounting inconsistencies.
CREATE TABLE talma_fis.empresa (
  codigo_empresa INTEGER PRIMARY KEY,
  razao_social   VARCHAR2(120) NOT NULL,
  logotipo       BLOB
);

INSERT INTO talma_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Boi Dourado Ltda');
INSERT INTO talma_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Açougue Ribeirão');

-- What the online accounting recorded for the session's failed postings (filled by
-- pkg_inconsistencia_contabil.grava_inconsistencia from the pending list below).
CREATE TABLE talma_fis.inconsistencia_contabilizacao (
  codigo_empresa INTEGER,
  data           DATE,
  chave          INTEGER,
  especie        VARCHAR2(60),
  documento      VARCHAR2(60),
  descricao_erro VARCHAR2(4000)
);

-- The failures the server found while posting, waiting to be recorded.
CREATE TABLE talma_fis.inconsistencia_pendente (
  codigo_empresa INTEGER,
  data           DATE,
  chave          INTEGER,
  especie        VARCHAR2(60),
  documento      VARCHAR2(60),
  descricao_erro VARCHAR2(4000)
);
