-- Mail can't be aimed at a stranger.
--
-- Every mail the server queues (a sign-up's link, a connection address's
-- link, a notice that someone tried to sign up with a taken address, mail
-- about an item, the support mail) goes through the outbox, and each is
-- counted there: per recipient address (whatever road it came by), per
-- sending account and, for roads anyone may take without an account, per
-- client address. Past a bound within the hour the mail is refused
-- (VR429, its detail says after how many seconds one fits again) and
-- nothing of the request is kept; the gateway answers 429 with Retry-After.
--
-- The gateway tells the bounds on each connection ("veyrune.mail_per_recipient",
-- "veyrune.mail_per_sender", "veyrune.mail_per_client", each mails an hour;
-- unset for no bound) and, for an anonymous request, the client's address
-- ("veyrune.client_address").

CREATE TABLE veyrune_meta.mail_log (
    id bigserial PRIMARY KEY,
    queued_at timestamptz NOT NULL DEFAULT now(),
    sender_id uuid,
    client_address text,
    recipients text[] NOT NULL
);
CREATE INDEX mail_log_queued_at_idx ON veyrune_meta.mail_log (queued_at);
REVOKE ALL ON veyrune_meta.mail_log FROM anon, authenticated;

CREATE FUNCTION private.mail_bound(name text) RETURNS integer
    LANGUAGE sql STABLE
    SET search_path = ''
AS $$ SELECT nullif(current_setting('veyrune.mail_per_' || name, true), '')::integer $$;

-- Refuses the mail when `counted` mails of the last hour reached `bound`;
-- the oldest of them leaving the hour makes room again.
CREATE FUNCTION private.refuse_mail_past(bound integer, counted bigint, oldest timestamptz, what text)
    RETURNS void
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
BEGIN
    IF bound IS NOT NULL AND counted >= bound THEN
        RAISE EXCEPTION 'Too many mails %; try again later', what
            USING ERRCODE = 'VR429',
                  DETAIL = format('Retry after %s seconds',
                      greatest(1, ceil(extract(epoch FROM oldest + interval '1 hour' - now())))::integer);
    END IF;
END
$$;

-- The support team's own address is not a stranger's: its mail counts per
-- sender only.
CREATE FUNCTION private.mail_recipients(function_name text, body jsonb) RETURNS text[]
    LANGUAGE sql IMMUTABLE
    SET search_path = ''
AS $$
    SELECT coalesce(array_agg(DISTINCT private.normal_address(given)) FILTER (WHERE given IS NOT NULL), '{}')
    FROM (SELECT jsonb_array_elements_text(CASE WHEN jsonb_typeof(body -> 'recipients') = 'array'
                                                THEN body -> 'recipients' ELSE '[]' END) AS given
          UNION ALL
          SELECT body ->> 'invitee_email' WHERE body -> 'recipients' IS NULL) named
    WHERE function_name <> 'send-support-email'
$$;

CREATE FUNCTION private.bound_mail() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    recipients constant text[] := private.mail_recipients(NEW.function_name, NEW.body);
    client constant text := nullif(current_setting('veyrune.client_address', true), '');
    address text;
    counted bigint;
    oldest timestamptz;
BEGIN
    -- Two requests at once for one recipient are counted one after the other.
    FOREACH address IN ARRAY recipients LOOP
        PERFORM pg_advisory_xact_lock(hashtext('mail:' || address));
    END LOOP;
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
        PERFORM private.refuse_mail_past(private.mail_bound('client'), counted, oldest, 'from this client');
    END IF;
    INSERT INTO veyrune_meta.mail_log (sender_id, client_address, recipients)
        VALUES (NEW.sender_id, client, recipients);
    RETURN NEW;
END
$$;

CREATE TRIGGER mail_is_bounded BEFORE INSERT ON veyrune_meta.functions_outbox
    FOR EACH ROW EXECUTE FUNCTION private.bound_mail();

REVOKE ALL ON FUNCTION private.mail_bound(text), private.refuse_mail_past(integer, bigint, timestamptz, text),
    private.mail_recipients(text, jsonb), private.bound_mail() FROM PUBLIC;
