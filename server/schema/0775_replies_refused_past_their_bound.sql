-- A reply the gateway would refuse as too large is refused here, before the
-- rows past its bound are sent: the gateway's statements that return rows
-- count the bytes of their text as they go and call this with the bound
-- once the count passes it. Read or written, the reply never reaches the
-- gateway whole, and a write whose reply is refused is undone with it.
-- VR540 is the gateway's own code for it; it answers with its reply bound's
-- error (500, 54000), as for a reply the JSON's escapes took past the bound.

CREATE SCHEMA IF NOT EXISTS gateway;
REVOKE ALL ON SCHEMA gateway FROM PUBLIC;
GRANT USAGE ON SCHEMA gateway TO anon, authenticated, service_role;

CREATE FUNCTION gateway.refuse_reply(bound bigint) RETURNS boolean
    LANGUAGE plpgsql
    SET search_path = pg_catalog
AS $$
BEGIN
    RAISE EXCEPTION 'The reply would be larger than % bytes', bound
        USING ERRCODE = 'VR540';
END;
$$;

REVOKE ALL ON FUNCTION gateway.refuse_reply(bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION gateway.refuse_reply(bigint) TO anon, authenticated, service_role;
