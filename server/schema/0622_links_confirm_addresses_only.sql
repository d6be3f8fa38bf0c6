-- A confirmation link confirms an address and nothing else.
--
-- Each sign-up of an unconfirmed address used to mail a link of its own that
-- set the password given with it: whoever signed up a moment after the
-- address's owner made the owner's newest mail theirs. Now one link waits per
-- account and address; a sign-up again renews it (a new link, the old one
-- dead). It sets a password only while every sign-up of the address gave that
-- same one; once two sign-ups disagreed nobody can tell whose mailbox it is
-- but the one who reads the mail, so following the link asks the reader to
-- choose the password (the gateway's page) and sets no other.
--
-- A sign-up with an address that has an account tells the asker nothing:
-- the gateway answers it as it answers a new one, and the address's owner
-- is told by mail that someone tried.

ALTER TABLE auth.confirmations ADD COLUMN contested boolean NOT NULL DEFAULT false;

WITH ranked AS (
    SELECT token_hash,
           row_number() OVER (PARTITION BY kind, user_id, email ORDER BY created_at DESC) AS newest,
           count(*) OVER (PARTITION BY kind, user_id, email) AS links
    FROM auth.confirmations)
UPDATE auth.confirmations c SET contested = true, password_hash = NULL
    FROM ranked r
    WHERE r.token_hash = c.token_hash AND r.newest = 1 AND r.links > 1 AND c.kind = 'signup';
DELETE FROM auth.confirmations c
    USING (SELECT token_hash, row_number() OVER (PARTITION BY kind, user_id, email ORDER BY created_at DESC) AS newest
           FROM auth.confirmations) r
    WHERE r.token_hash = c.token_hash AND r.newest > 1;
CREATE UNIQUE INDEX confirmations_one_per_address ON auth.confirmations (kind, user_id, email);

DROP FUNCTION private.mail_confirmation(text, uuid, text, text);

-- Mails the one link of the account and address, replacing any that waited.
-- A sign-up's link sets `password_hash` unless sign-ups disagreed (`contested`).
CREATE FUNCTION private.mail_confirmation(kind text, account uuid, address text,
    password_hash text DEFAULT NULL, contested boolean DEFAULT false)
    RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    secret constant text := encode(extensions.gen_random_bytes(32), 'hex');
    link constant text := coalesce(current_setting('veyrune.verify_url', true), '')
        || '?type=' || kind || '&token=' || secret;
    body constant text := CASE kind
        WHEN 'signup' THEN format('Confirm your address to finish signing up for Veyrune: %s'
                                  || E'\n\nIf you did not sign up, ignore this mail.', link)
        ELSE format('Someone asked to be found in Veyrune under %s. If that was you, confirm the address: %s',
                    address, link)
        END;
BEGIN
    DELETE FROM auth.confirmations c
        WHERE c.kind = mail_confirmation.kind AND c.user_id = account AND c.email = address;
    INSERT INTO auth.confirmations (token_hash, kind, user_id, email, password_hash, contested)
        VALUES (encode(extensions.digest(secret, 'sha256'), 'hex'), kind, account, address, password_hash,
                contested);
    INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body)
        SELECT 'confirm-' || replace(kind, '_', '-'), u.id, u.email,
               jsonb_build_object('recipients', jsonb_build_array(address),
                   'subject', 'Confirm your address for Veyrune', 'text', body, 'confirmation_url', link)
        FROM auth.users u WHERE u.id = account;
END
$$;

CREATE FUNCTION private.mail_sign_up_notice(account uuid, address text) RETURNS void
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$
    INSERT INTO veyrune_meta.functions_outbox (function_name, sender_id, sender_email, body)
    VALUES ('sign-up-notice', account, address, jsonb_build_object(
        'recipients', jsonb_build_array(address),
        'subject', 'Someone tried to sign up for Veyrune with your address',
        'text', 'Someone tried to sign up for Veyrune with this address, which already has an account. '
                || 'If that was you, sign in with your password instead. If it was not, nothing changed '
                || 'and you need not do anything.'))
$$;

-- A sign-up while addresses are confirmed: a new account waits for its link;
-- an address waiting already gets its link renewed; an address with an
-- account gets the notice. Answers the id the sign-up's reply names: the new
-- account's, else one that names nobody.
CREATE FUNCTION private.sign_up_to_confirm(given text, password text, metadata jsonb) RETURNS uuid
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    address constant text := private.normal_address(given);
    account auth.users%ROWTYPE;
    waiting auth.confirmations%ROWTYPE;
    same boolean;
BEGIN
    INSERT INTO auth.users (email, raw_user_meta_data) VALUES (address, metadata)
        ON CONFLICT (email) DO NOTHING RETURNING * INTO account;
    IF account.id IS NOT NULL THEN
        PERFORM private.mail_confirmation('signup', account.id, address, auth.hash_password(password));
        RETURN account.id;
    END IF;
    SELECT * INTO account FROM auth.users u WHERE u.email = address FOR UPDATE;
    IF account.email_confirmed_at IS NOT NULL THEN
        PERFORM private.mail_sign_up_notice(account.id, address);
        RETURN gen_random_uuid();
    END IF;
    SELECT * INTO waiting FROM auth.confirmations c
        WHERE c.kind = 'signup' AND c.user_id = account.id AND c.expires_at > now();
    IF waiting.token_hash IS NULL THEN
        PERFORM private.mail_confirmation('signup', account.id, address, auth.hash_password(password));
    ELSE
        same := auth.password_matches(password, waiting.password_hash);
        PERFORM private.mail_confirmation('signup', account.id, address,
            CASE WHEN same THEN waiting.password_hash END, NOT same);
    END IF;
    RETURN gen_random_uuid();
END
$$;

REVOKE ALL ON FUNCTION private.mail_confirmation(text, uuid, text, text, boolean),
    private.mail_sign_up_notice(uuid, text), private.sign_up_to_confirm(text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.mail_confirmation(text, uuid, text, text, boolean) TO authenticated, service_role;
GRANT EXECUTE ON FUNCTION private.sign_up_to_confirm(text, text, jsonb) TO service_role;
