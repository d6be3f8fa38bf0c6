-- One reading of an e-mail address everywhere.
--
-- An address is read once, here: trimmed, composed (NFC), lower-cased by the
-- database, and composed again. The gateway hands addresses to this function
-- instead of lower-casing them itself, and every stored address (accounts,
-- connection addresses, invitations) is kept in this form, so two spellings
-- of one address (an upper-case one, a decomposed accent) meet as one, and
-- an invitation waits for exactly the account that signed up with it.
--
-- The gateway once lowered "İ" to "i" and a combining dot where the
-- database wrote a plain "i"; the dot after an "i" is dropped so that both
-- readings, and the accounts stored under either, are the same address.

CREATE FUNCTION private.normal_address(address text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    SET search_path = ''
AS $$
    SELECT normalize(replace(lower(normalize(btrim(address, E' \t\n\r\f\v'), NFC)), 'i' || U&'\0307', 'i'), NFC)
$$;

REVOKE ALL ON FUNCTION private.normal_address(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.normal_address(text) TO anon, authenticated, service_role;

-- Each column keeps the normal form whoever writes it.
CREATE FUNCTION private.keep_address_normal() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    stored text := to_jsonb(NEW) ->> TG_ARGV[0];
BEGIN
    IF stored IS NOT NULL AND stored IS DISTINCT FROM private.normal_address(stored) THEN
        NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], private.normal_address(stored)));
    END IF;
    RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION private.keep_address_normal() FROM PUBLIC;

-- Addresses stored before: each in its normal form, unless another row
-- already holds that form (two accounts that differ only in how they were
-- spelled keep theirs, and a warning says how many).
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

-- Named to run before the other row triggers of these tables, which read
-- the address.
CREATE TRIGGER address_is_normal BEFORE INSERT OR UPDATE OF email ON auth.users
    FOR EACH ROW EXECUTE FUNCTION private.keep_address_normal('email');
CREATE TRIGGER address_is_normal BEFORE INSERT OR UPDATE OF email ON public.user_connection_emails
    FOR EACH ROW EXECUTE FUNCTION private.keep_address_normal('email');
CREATE TRIGGER address_is_normal BEFORE INSERT OR UPDATE OF invitee_email ON public.partner_invites
    FOR EACH ROW EXECUTE FUNCTION private.keep_address_normal('invitee_email');
CREATE TRIGGER address_is_normal BEFORE INSERT OR UPDATE OF invitee_email ON public.attendee_invitations
    FOR EACH ROW EXECUTE FUNCTION private.keep_address_normal('invitee_email');

-- The matches that read an address from a request. (A password sign-in is
-- handed the normal form by the gateway.)
CREATE OR REPLACE FUNCTION private.caller_email() RETURNS text
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT email FROM auth.users WHERE id = auth.uid() AND email_confirmed_at IS NOT NULL $$;

CREATE OR REPLACE FUNCTION private.is_confirmed_sign_in_address(account uuid, address text) RETURNS boolean
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT EXISTS (SELECT FROM auth.users
                   WHERE id = account AND email = private.normal_address(address) AND email_confirmed_at IS NOT NULL)
$$;

CREATE OR REPLACE FUNCTION public.find_profiles_by_email(p_email private.plain_text)
    RETURNS TABLE (id uuid, display_name text, profile_picture_url text)
    LANGUAGE sql STABLE
    SECURITY DEFINER
    SET search_path = ''
AS $$
    SELECT p.id, p.display_name, p.profile_picture_url
    FROM public.user_connection_emails e JOIN public.profiles p ON p.id = e.user_id
    WHERE e.email = private.normal_address(coalesce(p_email, '')) AND e.confirmed_at IS NOT NULL
      AND NOT EXISTS (SELECT FROM auth.users u WHERE u.email = e.email AND u.id <> e.user_id
                      AND u.email_confirmed_at IS NOT NULL)
      AND private.may_be_found(p.id)
    ORDER BY p.id
$$;

-- Every partner invitation is written by one function, which matches the
-- invitee's address against accounts and earlier invitations: it is handed
-- the normal form, so an invitation to a decomposed or upper-case spelling
-- finds the account and the invitation already waiting.
ALTER FUNCTION private.invite_partner(text, uuid, text, uuid, text, integer) RENAME TO invite_partner_at;

CREATE FUNCTION private.invite_partner(kind text, item uuid, invitee_address text, invitee uuid,
    offered_role text, days integer) RETURNS uuid
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = ''
AS $$ SELECT private.invite_partner_at(kind, item, private.normal_address(invitee_address), invitee, offered_role, days) $$;

REVOKE ALL ON FUNCTION private.invite_partner(text, uuid, text, uuid, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION private.invite_partner(text, uuid, text, uuid, text, integer) TO authenticated, service_role;
