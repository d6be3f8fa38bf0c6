-- Every mail counts its client's address, not only a sign-up's.
--
-- The client address was told for anonymous requests alone, so one client
-- signed in as three accounts mailed three accounts' worth. Now the gateway
-- tells it on every request ("veyrune.client_address"), and whether the
-- request is a signed-in user's ("veyrune.client_signed_in" is "on"): one
-- client address mails at most as much as one account may
-- ("veyrune.mail_per_sender"), whichever accounts it uses, and of that at most
-- "veyrune.mail_per_client" without signing in, as before.

ALTER TABLE veyrune_meta.mail_log ADD COLUMN signed_in boolean NOT NULL DEFAULT false;
CREATE INDEX mail_log_client_address_idx ON veyrune_meta.mail_log (client_address);

CREATE OR REPLACE FUNCTION private.bound_mail() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    recipients constant text[] := private.mail_recipients(NEW.function_name, NEW.body);
    client constant text := nullif(current_setting('veyrune.client_address', true), '');
    signed_in constant boolean := coalesce(current_setting('veyrune.client_signed_in', true), '') = 'on';
    address text;
    counted bigint;
    oldest timestamptz;
BEGIN
    -- Two requests at once for one recipient, or from one client, are
    -- counted one after the other.
    FOREACH address IN ARRAY recipients LOOP
        PERFORM pg_advisory_xact_lock(hashtext('mail:' || address));
    END LOOP;
    IF client IS NOT NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('mail client:' || client));
    END IF;
    DELETE FROM veyrune_meta.mail_log WHERE queued_at < now() - interval '1 hour';
    FOREACH address IN ARRAY recipients LOOP
        SELECT count(*), min(queued_at) INTO counted, oldest FROM veyrune_meta.mail_log l
            WHERE address = ANY (l.recipients);
        PERFORM private.refuse_mail_past(private.mail_bound('recipient'), counted, oldest, 'to this address');
    END LOOP;
    SELECT count(*), min(queued_at) INTO counted, oldest FROM veyrune_meta.mail_log l
        WHERE l.sender_id = NEW.sender_id;
    PERFORM private.refuse_mail_past(private.mail_bound('sender'), counted, oldest, 'from this account');
    IF client IS NOT NULL THEN
        SELECT count(*), min(queued_at) INTO counted, oldest FROM veyrune_meta.mail_log l
            WHERE l.client_address = client;
        PERFORM private.refuse_mail_past(private.mail_bound('sender'), counted, oldest, 'from this client');
        IF NOT signed_in THEN
            SELECT count(*), min(queued_at) INTO counted, oldest FROM veyrune_meta.mail_log l
                WHERE l.client_address = client AND NOT l.signed_in;
            PERFORM private.refuse_mail_past(private.mail_bound('client'), counted, oldest, 'from this client');
        END IF;
    END IF;
    INSERT INTO veyrune_meta.mail_log (sender_id, client_address, signed_in, recipients)
        VALUES (NEW.sender_id, client, signed_in, recipients);
    RETURN NEW;
END
$$;
