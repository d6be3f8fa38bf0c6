-- A sign-up's link sets a password only while every sign-up of the address
-- gave that same one, and an earlier sign-up counts however old its link is.
--
-- A renewed link used to compare its password with a link still live only:
-- once the owner's link expired, a sign-up with another password mailed a
-- link of its own that set that password, and the owner following the
-- newest mail confirmed the other's. Now the link the account kept (live or
-- expired) is compared, and an account that waits with no link at all (its
-- expired link was followed, which spends it) had a sign-up whose password
-- nobody can know: either way the reader of the mail chooses the password.

CREATE OR REPLACE FUNCTION private.sign_up_to_confirm(given text, password text, metadata jsonb) RETURNS uuid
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
        WHERE c.kind = 'signup' AND c.user_id = account.id;
    same := waiting.token_hash IS NOT NULL AND NOT waiting.contested
            AND auth.password_matches(password, waiting.password_hash);
    PERFORM private.mail_confirmation('signup', account.id, address,
        CASE WHEN same THEN waiting.password_hash END, NOT same);
    RETURN gen_random_uuid();
END
$$;
