-- Requests run as the caller on the gateway's authenticator sessions (SET
-- ROLE does not take a role's own settings), so the bound is the login's: no
-- statement of a user or anonymous client holds a connection longer than
-- this. Auth and storage bookkeeping run on the service sessions.
ALTER ROLE authenticator SET statement_timeout = '8s';
