-- Schema TALMA: the session hand-over table and the rules the server words its errors with.
-- The hand-over rows are private to the session, as on the server: each connection keeps its own
-- (name VARCHAR2(100), c_value VARCHAR2(4000), n_value NUMBER) in memory (standin/SessionTable).
CREATE VIRTUAL TABLE talma.talma_session USING talma_session_rows;

-- pkg_erro.mensagem_erro: the first rule (by ordem) whose padrao occurs in the raw message gives the
-- wording; "%s" in mensagem stands for the raw message.
CREATE TABLE talma.erro_mensagem (
  ordem    INTEGER PRIMARY KEY,
  padrao   VARCHAR2(200) NOT NULL,
  mensagem VARCHAR2(4000) NOT NULL
);

INSERT INTO talma.erro_mensagem VALUES (10, 'ORA-00001', 'Registro já cadastrado.' || char(10) || 'Verifique os dados informados.');
INSERT INTO talma.erro_mensagem VALUES (20, 'ORA-02292', 'Registro possui dependentes e não pode ser excluído.');
INSERT INTO talma.erro_mensagem VALUES (30, 'ORA-01017', 'Usuário ou senha inválidos.');
INSERT INTO talma.erro_mensagem VALUES (40, 'is not a valid', 'Valor inválido: %s');
INSERT INTO talma.erro_mensagem VALUES (50, 'no such table', 'Tabela não encontrada no banco de dados.' || char(10) || '%s');
INSERT INTO talma.erro_mensagem VALUES (60, 'Code 39', 'Código de barras inválido.' || char(10) || '%s');
INSERT INTO talma.erro_mensagem VALUES (1000, '', 'Ocorreu um erro: %s');
