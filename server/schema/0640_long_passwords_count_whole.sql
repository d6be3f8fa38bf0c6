-- Long passwords count whole.
--
-- bcrypt reads no more than 72 bytes of a password, so two long passphrases
-- that share their first 72 bytes would open the same account. A password
-- longer than that is first reduced to the base64 of its HMAC-SHA256 under a
-- key of this database (44 bytes, never a NUL), and the bcrypt of that is
-- stored behind the mark "$hmac-sha256$". The key keeps a leaked table from
-- being matched against lists of plain SHA-256 digests. Hashes without the
-- mark, every one made before this, stay valid; one of a long password is
-- replaced by the marked form at its owner's next right sign-in.

CREATE TABLE auth.password_key (
    only_one boolean PRIMARY KEY DEFAULT true CHECK (only_one),
    key bytea NOT NULL
);
INSERT INTO auth.password_key (key) VALUES (extensions.gen_random_bytes(32));
REVOKE ALL ON auth.password_key FROM PUBLIC, anon, authenticated, service_role;

-- Read by whoever may hash a password, though the key itself by no one.
CREATE FUNCTION auth.password_prehash(password text) RETURNS text
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT encode(extensions.hmac(convert_to(password, 'UTF8'), k.key, 'sha256'), 'base64')
    FROM auth.password_key k
$$;

CREATE OR REPLACE FUNCTION auth.hash_password(password text) RETURNS text
    LANGUAGE sql VOLATILE
    SET search_path = ''
AS $$
    SELECT CASE WHEN octet_length(convert_to(password, 'UTF8')) > 72
        THEN '$hmac-sha256$' || extensions.crypt(auth.password_prehash(password), extensions.gen_salt('bf', 10))
        ELSE extensions.crypt(password, extensions.gen_salt('bf', 10)) END
$$;

-- Whether the password is the one a stored hash was made of, at the cost of
-- one bcrypt whatever the answer: with no stored hash, against a fresh salt.
CREATE FUNCTION auth.password_matches(password text, stored text) RETURNS boolean
    LANGUAGE sql VOLATILE
    SET search_path = ''
AS $$
    SELECT coalesce(CASE WHEN starts_with(stored, '$hmac-sha256$')
        THEN extensions.crypt(auth.password_prehash(password), substr(stored, 14)) = substr(stored, 14)
        ELSE extensions.crypt(password, coalesce(stored, extensions.gen_salt('bf', 10))) = stored END, false)
$$;

-- Whether a right password's stored hash should be made again: one made at
-- a lower cost than today's, or a long password's made before it counted whole.
CREATE FUNCTION auth.password_hash_is_dated(password text, stored text) RETURNS boolean
    LANGUAGE sql IMMUTABLE
    SET search_path = ''
AS $$
    SELECT substr(regexp_replace(stored, '^\$hmac-sha256\$', ''), 5, 2) < '10'
        OR (octet_length(convert_to(password, 'UTF8')) > 72 AND NOT starts_with(stored, '$hmac-sha256$'))
$$;

CREATE OR REPLACE FUNCTION auth.password_sign_in(address text, password text) RETURNS uuid
    LANGUAGE plpgsql VOLATILE
    SET search_path = ''
AS $$
DECLARE
    account auth.users%ROWTYPE;
BEGIN
    SELECT * INTO account FROM auth.users u
    WHERE u.email = lower(address) AND u.encrypted_password IS NOT NULL;
    IF NOT auth.password_matches(password, account.encrypted_password) THEN
        RETURN NULL;
    END IF;
    UPDATE auth.users SET last_sign_in_at = now(),
        encrypted_password = CASE WHEN auth.password_hash_is_dated(password, encrypted_password)
            THEN auth.hash_password(password) ELSE encrypted_password END
    WHERE id = account.id;
    RETURN account.id;
END
$$;

REVOKE ALL ON FUNCTION auth.password_prehash(text), auth.password_matches(text, text),
    auth.password_hash_is_dated(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth.password_prehash(text), auth.password_matches(text, text) TO service_role;
