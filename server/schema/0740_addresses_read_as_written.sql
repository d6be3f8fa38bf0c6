-- An address is read as written: only white space is trimmed, and a domain
-- counts once however it is spelled.
--
-- The first reading trimmed E' \t\n\r\f\v', where "\v" is no escape in the
-- database's strings but the letter "v": "vesna@example.test" was read as
-- "esna@example.test", "ann@site.tv" as "ann@site.t", and an invitation to
-- "vera@…" waited for the account "era@…". Now only the characters of the
-- Unicode White_Space property are trimmed, by code point: U+0009 to U+000D
-- (tab, line feed, line tabulation, form feed, carriage return), U+0020
-- space, U+0085 next line, U+00A0 no-break space, U+1680 Ogham space mark,
-- U+2000 to U+200A (the typographic spaces), U+2028 line separator, U+2029
-- paragraph separator, U+202F narrow no-break space, U+205F medium
-- mathematical space and U+3000 ideographic space.
--
-- The domain is read as IDNA reads it: its labels mapped (compatibility
-- composed, lower-cased), the ideographic full stops read as dots, each
-- label with letters beyond ASCII written as its A-label ("bücher.test" is
-- "xn--bcher-kva.test"), and the root's trailing dot dropped. Every reading
-- is stable: reading a read address again changes nothing.

-- The first reading, kept only to find what it cut.
CREATE FUNCTION private.address_as_first_read(address text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    SET search_path = ''
AS $$
    SELECT normalize(replace(lower(normalize(btrim(address, E' \t\n\r\f\v'), NFC)), 'i' || U&'\0307', 'i'), NFC)
$$;

CREATE FUNCTION private.address_white_space() RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    SET search_path = ''
AS $$
    SELECT U&'\0009\000A\000B\000C\000D\0020\0085\00A0\1680\2000\2001\2002\2003\2004\2005\2006\2007\2008\2009\200A\2028\2029\202F\205F\3000'
$$;

-- A label's Punycode (RFC 3492), the part of its A-label after "xn--".
CREATE FUNCTION private.punycode(label text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE STRICT
    SET search_path = ''
AS $$
DECLARE
    base constant integer := 36;
    tmin constant integer := 1;
    tmax constant integer := 26;
    points constant integer[] := ARRAY(SELECT ascii(c) FROM regexp_split_to_table(label, '') AS c);
    total constant integer := coalesce(array_length(points, 1), 0);
    output text := '';
    n integer := 128;
    delta bigint := 0;
    bias integer := 72;
    handled integer;
    basic integer;
    smallest integer;
    point integer;
    q bigint;
    k integer;
    t integer;
    digit integer;
    step bigint;
BEGIN
    FOREACH point IN ARRAY points LOOP
        IF point < 128 THEN
            output := output || chr(point);
        END IF;
    END LOOP;
    basic := length(output);
    handled := basic;
    IF basic > 0 THEN
        output := output || '-';
    END IF;
    WHILE handled < total LOOP
        SELECT min(p) INTO smallest FROM unnest(points) AS p WHERE p >= n;
        delta := delta + (smallest - n)::bigint * (handled + 1);
        n := smallest;
        FOREACH point IN ARRAY points LOOP
            IF point < n THEN
                delta := delta + 1;
            ELSIF point = n THEN
                q := delta;
                k := base;
                LOOP
                    t := CASE WHEN k <= bias THEN tmin WHEN k >= bias + tmax THEN tmax ELSE k - bias END;
                    EXIT WHEN q < t;
                    digit := t + (q - t) % (base - t);
                    output := output || chr(CASE WHEN digit < 26 THEN 97 + digit ELSE 22 + digit END);
                    q := (q - t) / (base - t);
                    k := k + base;
                END LOOP;
                output := output || chr(CASE WHEN q < 26 THEN 97 + q::integer ELSE 22 + q::integer END);
                -- The bias adapts to the deltas seen so far.
                step := CASE WHEN handled = basic THEN delta / 700 ELSE delta / 2 END;
                step := step + step / (handled + 1);
                bias := 0;
                WHILE step > ((base - tmin) * tmax) / 2 LOOP
                    step := step / (base - tmin);
                    bias := bias + base;
                END LOOP;
                bias := bias + ((base - tmin + 1) * step) / (step + 38);
                delta := 0;
                handled := handled + 1;
            END IF;
        END LOOP;
        delta := delta + 1;
        n := n + 1;
    END LOOP;
    RETURN output;
END
$$;

CREATE FUNCTION private.normal_domain(domain text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    SET search_path = ''
AS $$
    SELECT string_agg(CASE WHEN octet_length(label) = length(label) THEN label ELSE 'xn--' || private.punycode(label) END,
                      '.' ORDER BY position)
    FROM unnest(string_to_array(
             rtrim(translate(normalize(lower(normalize(domain, NFKC)), NFC), U&'\3002\FF0E\FF61', '...'), '.'),
             '.')) WITH ORDINALITY AS labels(label, position)
$$;

CREATE OR REPLACE FUNCTION private.normal_address(address text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    SET search_path = ''
AS $$
    SELECT CASE WHEN parts IS NULL THEN read
                ELSE parts[1] || '@' || coalesce(private.normal_domain(parts[2]), '') END
    FROM (SELECT read, regexp_match(read, '^(.*)@([^@]*)$') AS parts
          FROM (SELECT normalize(regexp_replace(
                           lower(normalize(btrim(address, private.address_white_space()), NFC)),
                           'i' || U&'\0307' || '+', 'i', 'g'), NFC) AS read) trimmed) split
$$;

REVOKE ALL ON FUNCTION private.address_as_first_read(text), private.address_white_space(),
    private.punycode(text), private.normal_domain(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.address_white_space(), private.punycode(text), private.normal_domain(text)
    TO anon, authenticated, service_role;

-- What the operator is told could not be given back its address.
CREATE TABLE veyrune_meta.unrestored_addresses (
    kept_in text NOT NULL,
    row_id uuid NOT NULL,
    stored text NOT NULL,
    reason text NOT NULL,
    noted_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (kept_in, row_id)
);
REVOKE ALL ON veyrune_meta.unrestored_addresses FROM anon, authenticated;

-- Every address a record still holds as it was given (before the first
-- reading cut it), with the account whose record it is: the outbox's mails
-- (the sender's address, the recipients, the invitee named), the
-- confirmations waiting, the sign-up's own data, and the attendees of the
-- account's events and appointments.
CREATE FUNCTION private.addresses_as_given() RETURNS TABLE (account uuid, given text)
    LANGUAGE sql STABLE
    SET search_path = ''
AS $$
    SELECT o.sender_id, a.given
    FROM veyrune_meta.functions_outbox o
    CROSS JOIN LATERAL (SELECT o.sender_email
                        UNION ALL
                        SELECT jsonb_array_elements_text(CASE WHEN jsonb_typeof(o.body -> 'recipients') = 'array'
                                                              THEN o.body -> 'recipients' ELSE '[]' END)
                        UNION ALL
                        SELECT o.body ->> 'invitee_email') a(given)
    UNION ALL
    SELECT c.user_id, c.email FROM auth.confirmations c
    UNION ALL
    SELECT u.id, u.raw_user_meta_data ->> 'email' FROM auth.users u
    UNION ALL
    SELECT e.user_id, a.email FROM public.event_attendees a JOIN public.events e ON e.id = a.event_id
    UNION ALL
    SELECT p.user_id, a.email FROM public.appointment_attendees a JOIN public.appointments p ON p.id = a.appointment_id
$$;

-- Gives every address the first reading cut back the address it was, where
-- a record of the same account (for an invitation: of its inviter) still
-- holds it; an invitation the wrong account took through the cut address
-- waits again for its invitee. What can't be given back is listed in
-- veyrune_meta.unrestored_addresses, and a warning says how many.
CREATE FUNCTION private.restore_cut_addresses() RETURNS integer
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    restored integer := 0;
    changed integer;
    unrestored integer;
    taken record;
    names record;
BEGIN
    DROP TABLE IF EXISTS pg_temp.cut_readings, pg_temp.cut_rows;
    -- A cut form (as stored once or read twice) and the address it was.
    CREATE TEMP TABLE cut_readings ON COMMIT DROP AS
        SELECT DISTINCT g.account, k.cut, private.normal_address(g.given) AS original
        FROM private.addresses_as_given() g
        CROSS JOIN LATERAL (VALUES (private.address_as_first_read(g.given)),
                                   (private.address_as_first_read(private.address_as_first_read(g.given)))) k(cut)
        WHERE g.given IS NOT NULL AND g.account IS NOT NULL
          AND private.normal_address(g.given) <> private.normal_address(k.cut);
    CREATE INDEX ON cut_readings (account, cut);

    CREATE TEMP TABLE cut_rows ON COMMIT DROP AS
        SELECT kept_in, row_id, account, stored, originals
        FROM (SELECT 'auth.users' AS kept_in, u.id AS row_id, u.id AS account, u.email AS stored FROM auth.users u
              UNION ALL
              SELECT 'public.user_connection_emails', e.id, e.user_id, e.email FROM public.user_connection_emails e
              UNION ALL
              SELECT 'public.partner_invites', i.id, i.inviter_user_id, i.invitee_email
              FROM public.partner_invites i WHERE i.invitee_email IS NOT NULL
              UNION ALL
              SELECT 'public.attendee_invitations', i.id, i.inviter_user_id, i.invitee_email
              FROM public.attendee_invitations i) kept
        CROSS JOIN LATERAL (SELECT array_agg(DISTINCT c.original) AS originals FROM cut_readings c
                            WHERE c.account = kept.account AND c.cut = kept.stored) found
        WHERE originals IS NOT NULL;

    INSERT INTO veyrune_meta.unrestored_addresses (kept_in, row_id, stored, reason)
        SELECT kept_in, row_id, stored, 'its records hold more than one address it may have been: '
                                        || array_to_string(originals, ', ')
        FROM cut_rows WHERE cardinality(originals) > 1
        ON CONFLICT DO NOTHING;
    DELETE FROM cut_rows WHERE cardinality(originals) > 1;

    -- Accounts first: an invitation is then compared with the accounts as
    -- they are given back.
    INSERT INTO veyrune_meta.unrestored_addresses (kept_in, row_id, stored, reason)
        SELECT r.kept_in, r.row_id, r.stored, 'another account has the address it was: ' || r.originals[1]
        FROM cut_rows r
        WHERE r.kept_in = 'auth.users' AND EXISTS (SELECT FROM auth.users o WHERE o.email = r.originals[1])
        ON CONFLICT DO NOTHING;
    UPDATE auth.users u SET email = r.originals[1], updated_at = now()
        FROM cut_rows r
        WHERE r.kept_in = 'auth.users' AND r.row_id = u.id
          AND NOT EXISTS (SELECT FROM auth.users o WHERE o.email = r.originals[1]);
    GET DIAGNOSTICS changed = ROW_COUNT;
    restored := restored + changed;

    INSERT INTO veyrune_meta.unrestored_addresses (kept_in, row_id, stored, reason)
        SELECT r.kept_in, r.row_id, r.stored, 'the same account has the address it was: ' || r.originals[1]
        FROM cut_rows r
        WHERE r.kept_in = 'public.user_connection_emails'
          AND EXISTS (SELECT FROM public.user_connection_emails o
                      WHERE o.user_id = r.account AND o.email = r.originals[1])
        ON CONFLICT DO NOTHING;
    UPDATE public.user_connection_emails e SET email = r.originals[1]
        FROM cut_rows r
        WHERE r.kept_in = 'public.user_connection_emails' AND r.row_id = e.id
          AND NOT EXISTS (SELECT FROM public.user_connection_emails o
                          WHERE o.user_id = r.account AND o.email = r.originals[1]);
    GET DIAGNOSTICS changed = ROW_COUNT;
    restored := restored + changed;

    -- An invitation another account accepted under the cut address was
    -- never that account's: its partner link goes and it waits again.
    FOR taken IN
        SELECT i.id, i.item_type, i.item_id, i.invitee_user_id
        FROM public.partner_invites i JOIN cut_rows r ON r.kept_in = 'public.partner_invites' AND r.row_id = i.id
        JOIN auth.users u ON u.id = i.invitee_user_id
        WHERE i.status = 'accepted' AND u.email <> r.originals[1]
    LOOP
        SELECT * INTO names FROM private.partner_link(taken.item_type);
        IF NOT EXISTS (SELECT FROM public.partner_invites o
                       WHERE o.item_type = taken.item_type AND o.item_id = taken.item_id AND o.id <> taken.id
                         AND o.status = 'accepted' AND o.invitee_user_id = taken.invitee_user_id) THEN
            EXECUTE format('DELETE FROM public.%I WHERE %I = $1 AND %I = $2',
                           names.link_table, names.item_column, names.partner_column)
                USING taken.item_id, taken.invitee_user_id;
        END IF;
        UPDATE public.partner_invites SET status = 'pending', invitee_user_id = NULL, responded_at = NULL
            WHERE id = taken.id;
        RAISE NOTICE 'An invitation accepted by another account than its invitee''s waits again: %', taken.id;
    END LOOP;
    UPDATE public.partner_invites i SET invitee_email = r.originals[1]
        FROM cut_rows r WHERE r.kept_in = 'public.partner_invites' AND r.row_id = i.id;
    GET DIAGNOSTICS changed = ROW_COUNT;
    restored := restored + changed;
    UPDATE public.attendee_invitations i SET invitee_email = r.originals[1]
        FROM cut_rows r WHERE r.kept_in = 'public.attendee_invitations' AND r.row_id = i.id;
    GET DIAGNOSTICS changed = ROW_COUNT;
    restored := restored + changed;

    -- A domain that ends in a one-letter label was cut for sure ("site.tv"
    -- read as "site.t"), though no record holds what it was.
    INSERT INTO veyrune_meta.unrestored_addresses (kept_in, row_id, stored, reason)
        SELECT kept_in, row_id, stored, 'cut, and no record holds the address it was'
        FROM (SELECT 'auth.users' AS kept_in, u.id AS row_id, u.email AS stored FROM auth.users u
              UNION ALL
              SELECT 'public.user_connection_emails', e.id, e.email FROM public.user_connection_emails e
              UNION ALL
              SELECT 'public.partner_invites', i.id, i.invitee_email FROM public.partner_invites i
              UNION ALL
              SELECT 'public.attendee_invitations', i.id, i.invitee_email FROM public.attendee_invitations i) kept
        WHERE stored ~ '@([^@]*\.)?[^.@]$'
        ON CONFLICT DO NOTHING;

    SELECT count(*) INTO unrestored FROM veyrune_meta.unrestored_addresses;
    IF restored > 0 THEN
        RAISE NOTICE '% addresses cut by an earlier reading were given back their letter v', restored;
    END IF;
    IF unrestored > 0 THEN
        RAISE WARNING '% addresses may have lost a letter v and could not be given it back; '
                      'veyrune_meta.unrestored_addresses lists them and why', unrestored;
    END IF;
    RETURN restored;
END
$$;
REVOKE ALL ON FUNCTION private.addresses_as_given(), private.restore_cut_addresses() FROM PUBLIC;

SELECT private.restore_cut_addresses();

-- Every stored address in the new reading (a domain's A-label, no trailing
-- dot), unless another row already holds that reading: such rows keep
-- theirs, and a warning says how many.
DO $$
DECLARE
    kept integer;
BEGIN
    UPDATE auth.users u SET email = private.normal_address(u.email)
        WHERE u.email IS DISTINCT FROM private.normal_address(u.email)
          AND NOT EXISTS (SELECT FROM auth.users o WHERE o.email = private.normal_address(u.email));
    SELECT count(*) INTO kept FROM auth.users WHERE email IS DISTINCT FROM private.normal_address(email);
    IF kept > 0 THEN
        RAISE WARNING '% account addresses kept as they were: their normal form is another account''s', kept;
    END IF;
    UPDATE public.user_connection_emails e SET email = private.normal_address(e.email)
        WHERE e.email IS DISTINCT FROM private.normal_address(e.email)
          AND NOT EXISTS (SELECT FROM public.user_connection_emails o
                          WHERE o.user_id = e.user_id AND o.email = private.normal_address(e.email));
    UPDATE public.partner_invites SET invitee_email = private.normal_address(invitee_email)
        WHERE invitee_email IS DISTINCT FROM private.normal_address(invitee_email);
    UPDATE public.attendee_invitations SET invitee_email = private.normal_address(invitee_email)
        WHERE invitee_email IS DISTINCT FROM private.normal_address(invitee_email);
END
$$;
