-- Sessions and passwords.
--
-- A session is what one sign-in starts: its access tokens carry its id
-- ("session_id") and its refresh tokens belong to it. Ending it (sign-out, or
-- a rotated refresh token presented again, which means the token family has
-- leaked) refuses its access tokens at once, however long they have left.

CREATE TABLE auth.sessions (
    id uuid PRIMARY KEY,
    user_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX sessions_user_id_idx ON auth.sessions (user_id);

-- The sessions of refresh tokens issued before sessions were kept.
INSERT INTO auth.sessions (id, user_id, created_at)
SELECT session_id, min(user_id::text)::uuid, min(created_at)
FROM auth.refresh_tokens
WHERE NOT revoked
GROUP BY session_id;
DELETE FROM auth.refresh_tokens t WHERE NOT EXISTS (SELECT FROM auth.sessions s WHERE s.id = t.session_id);
ALTER TABLE auth.refresh_tokens
    ADD FOREIGN KEY (session_id) REFERENCES auth.sessions (id) ON DELETE CASCADE;
CREATE INDEX refresh_tokens_session_id_idx ON auth.refresh_tokens (session_id);

REVOKE ALL ON auth.sessions FROM anon, authenticated;

-- Whether an access token's session still runs; asked on every request
-- that carries a user's token.
CREATE FUNCTION auth.session_is_live(session uuid, account uuid) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT EXISTS (SELECT FROM auth.sessions WHERE id = session AND user_id = account) $$;

REVOKE ALL ON FUNCTION auth.session_is_live(uuid, uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth.session_is_live(uuid, uuid) TO anon, authenticated, service_role;

-- Passwords are hashed with bcrypt at cost 10, here only.
CREATE FUNCTION auth.hash_password(password text) RETURNS text
    LANGUAGE sql VOLATILE
    SET search_path = ''
AS $$ SELECT extensions.crypt(password, extensions.gen_salt('bf', 10)) $$;

-- Signs in with an e-mail and password: the account's id with its sign-in
-- time stamped, or NULL. An unknown address costs one hash like a known one,
-- so the time an answer takes does not tell which addresses have accounts.
-- A hash made at a lower cost is replaced on the way.
CREATE FUNCTION auth.password_sign_in(address text, password text) RETURNS uuid
    LANGUAGE plpgsql VOLATILE
    SET search_path = ''
AS $$
DECLARE
    account auth.users%ROWTYPE;
BEGIN
    SELECT * INTO account FROM auth.users u
    WHERE u.email = lower(address) AND u.encrypted_password IS NOT NULL;
    IF extensions.crypt(password, coalesce(account.encrypted_password, extensions.gen_salt('bf', 10)))
        IS DISTINCT FROM account.encrypted_password THEN
        RETURN NULL;
    END IF;
    UPDATE auth.users SET last_sign_in_at = now(),
        encrypted_password = CASE WHEN substr(encrypted_password, 5, 2) < '10'
            THEN auth.hash_password(password) ELSE encrypted_password END
    WHERE id = account.id;
    RETURN account.id;
END
$$;

REVOKE ALL ON FUNCTION auth.hash_password(text), auth.password_sign_in(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth.hash_password(text), auth.password_sign_in(text, text) TO service_role;
